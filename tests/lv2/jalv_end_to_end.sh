#!/usr/bin/env bash
# A real host end to end: a JACK server on its dummy driver (no audio hardware), jalv running the
# installed plugin with its controls set on the command line, and jack_capture recording one
# second of its output, whose frequency and level are then measured; then jalv's preset menu lists
# the bundle's presets and loads the 1 kHz reference tone, whose recording is measured too. Every process is started by
# itself, bounded by a timeout and stopped by its own process id. Needs LV2_PATH to hold the bundle.
set -euo pipefail
measure="$1"
work="$2"
rate=48000

rm -rf "$work"
mkdir -p "$work"
# A server of this run's own, so parallel runs and other JACK users do not meet.
export JACK_DEFAULT_SERVER="quorvanel-e2e-$$"
export JACK_NO_AUDIO_RESERVATION=1
# No client may start a server of its own.
export JACK_NO_START_SERVER=1

pids=()
stop_all() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
}
trap stop_all EXIT

# Waits up to 10 s for a command to succeed.
wait_for() {
  for _ in $(seq 100); do
    if "$@" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  echo "timed out waiting for: $*" >&2
  return 1
}

timeout --kill-after=5 60 jackd --no-realtime -d dummy -r "$rate" -p 256 \
  >"$work/jackd.log" 2>&1 &
pids+=($!)
timeout 15 jack_wait --wait --timeout 10 >/dev/null || { cat "$work/jackd.log" >&2; exit 1; }

# jalv reads commands from standard input and ends at its end; a FIFO held open here keeps it
# running with nothing to read.
mkfifo "$work/jalv.input"
exec 3<>"$work/jalv.input"
timeout --kill-after=5 60 stdbuf -oL jalv -x -n quorvanel -c source=3 -c frequency=1000 -c amplitude=0.25 \
  urn:quorvanel:generator <&3 >"$work/jalv.log" 2>&1 &
pids+=($!)
wait_for sh -c "timeout 5 jack_lsp | grep -qx quorvanel:out" || { cat "$work/jalv.log" >&2; exit 1; }

# Records one second of the plugin's output into $1.
capture() {
  timeout --kill-after=5 30 jack_capture --daemon -d 1 -c 1 -p quorvanel:out "$1" \
    >"$work/jack_capture.log" 2>&1 || { cat "$work/jack_capture.log" >&2; exit 1; }
}

# A 1 kHz square at amplitude 0.25: every sample is +0.25 or -0.25.
capture "$work/capture.wav"
"$measure" "$work/capture.wav" 1000 0.25 0.25

# The pitch outputs, as jalv's "monitors" command prints them: 1000 Hz is octave 5, semitone 11,
# +21.309 cents.
echo monitors >&3
wait_for grep -q "^cents = " "$work/jalv.log" || { cat "$work/jalv.log" >&2; exit 1; }
for expected in "octave = 5.000000" "semitone = 11.000000" "cents = 21.309"; do
  if ! grep -q "$expected" "$work/jalv.log"; then
    echo "jalv shows no \"$expected\":" >&2
    cat "$work/jalv.log" >&2
    exit 1
  fi
done
grep -E "^(> )?(octave|semitone|cents) = " "$work/jalv.log"

# jalv's preset menu: every preset of the bundle, by its URI and label.
echo presets >&3
for label in "1 kHz reference tone, -18 dBFS" "440 Hz sine, -12 dBFS" "White noise, -20 dBFS" \
  "FM bell: 440 Hz, modulation 220 Hz, index 3, -12 dBFS"; do
  wait_for grep -qF "($label)" "$work/jalv.log" || { cat "$work/jalv.log" >&2; exit 1; }
done

# The reference tone loaded from the menu: a 1 kHz sine at -18 dBFS, peak 10^(-18/20) = 0.125893,
# RMS that over the square root of 2.
echo "preset urn:quorvanel:generator#preset-reference-1khz" >&3
echo controls >&3
wait_for grep -q "^\(> \)\?frequency = 1000.000000" "$work/jalv.log" || { cat "$work/jalv.log" >&2; exit 1; }
capture "$work/preset.wav"
"$measure" "$work/preset.wav" 1000 0.125893 0.089019
