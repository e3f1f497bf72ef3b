#!/usr/bin/env bash
# A second real host end to end: ecasound, headless (-i null), runs the installed plugin with all
# seven control inputs given on its command line (it starts every control at 0, not at the
# declared defaults) and writes raw 32-bit floats; the quorvanel tool renders the same settings on
# a float pin. The two must be equal bit for bit: a 1 kHz square at 0.25 for two seconds, one
# second of white noise at 0.5 (each process starts the noise sequence from its beginning), and
# controls beyond their declared ranges, which render as the tool renders the declared bounds
# (amplitude 1, modulation frequency at the frequency bound, modulation index 100). Needs LV2_PATH
# to hold the bundle.
set -euo pipefail
tool="$1"
work="$2"
rate=48000
highest=$("$(dirname "$0")/../../tests/interface/value.sh" FREQUENCY_MAX)

rm -rf "$work"
mkdir -p "$work"

# compare NAME SECONDS "CONTROLS" TOOL_OPTIONS...: the controls in port order, source, frequency,
# amplitude, fm, mod_frequency, mod_index, enabled.
compare() {
  local name="$1" seconds="$2" controls="$3"
  shift 3
  local samples=$((seconds * rate))
  (cd "$work" && timeout --kill-after=5 60 ecasound -q -f:f32_le,1,$rate -i null \
    -o "$name.ecasound.raw" -elv2:urn:quorvanel:generator,"$controls" -t:"$seconds") \
    >"$work/$name.ecasound.log" 2>&1 || { cat "$work/$name.ecasound.log" >&2; exit 1; }
  "$tool" render --format f32 --rate "$rate" --samples "$samples" "$@" - >"$work/$name.tool.raw"
  local bytes
  bytes=$(stat -c %s "$work/$name.ecasound.raw")
  if ((bytes < samples * 4)); then
    echo "$name: ecasound wrote $bytes bytes, fewer than $samples floats" >&2
    exit 1
  fi
  cmp -n $((samples * 4)) "$work/$name.ecasound.raw" "$work/$name.tool.raw" ||
    { echo "$name: ecasound's render differs from the tool's" >&2; exit 1; }
  echo "$name: $samples floats equal"
}

compare square 2 3,1000,0.25,0,10,10,1 --source square --frequency 1000 --amplitude 0.25
compare noise 1 4,440,0.5,0,10,10,1 --source noise --amplitude 0.5
compare sine_amplitude_2 1 0,440,2,0,10,10,1 --amplitude 1
compare square_amplitude_3.4e38 1 3,1000,3.4e38,0,10,10,1 --source square --frequency 1000 \
  --amplitude 1
compare fm_beyond_both_maxima 1 0,440,0.5,1,1e6,1000,1 --amplitude 0.5 --fm \
  --mod-frequency "$highest" --mod-index 100
