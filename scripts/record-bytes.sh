#!/usr/bin/env bash
# The record of the module's output bytes: the sha256 of the validator's render table, of tool
# renders over every source, format and pin kind (block lengths, FM, pitch edits, mute, the gate at
# half the rate) and of renders across the sample counter's wrap, one line per render, compared
# with tests/bytes/record.sha256. A change of the module must leave every line as it is.
#
#   scripts/record-bytes.sh --check BUILD_DIR    exits non-zero and shows the lines that differ
#   scripts/record-bytes.sh --update BUILD_DIR   writes the record anew from BUILD_DIR's module
#
# QUORVANEL_TEST_MODULE, where set, names the library to check instead of BUILD_DIR's (a test copy
# with one frame variant forced); a copy that refuses to make an instance exits with 77.
# QUORVANEL_RUN_THROUGH, where set, is the command that runs BUILD_DIR's programs (the emulator of
# a cross build, such as qemu-aarch64).
#
# Pitch edits have lines of their own (label "pitch ..."): a change of the pitch conversion that
# moves a frequency in its last bits moves those lines alone.
set -euo pipefail

usage() {
  echo "usage: $0 --check|--update BUILD_DIR" >&2
  exit 2
}
[[ $# -eq 2 ]] || usage
mode=$1
build=$2
[[ $mode == --check || $mode == --update ]] || usage
root="$(cd "$(dirname "$0")/.." && pwd)"
record="$root/tests/bytes/record.sha256"
bin="$build/bin"
tool="$bin/quorvanel"
module="${QUORVANEL_TEST_MODULE:-$bin/libquorvanel.so}"
read -r -a through <<<"${QUORVANEL_RUN_THROUGH:-}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lines="$work/lines"
: >"$lines"

# One line: the label, then the sha256 of the file.
note() {
  local label=$1 file=$2
  printf '%s  %s\n' "$(sha256sum <"$file" | cut -d' ' -f1)" "$label" >>"$lines"
}

# A raw tool render: note LABEL ARGUMENTS...
render() {
  local label=$1
  shift
  if ! "${through[@]}" "$tool" render --module "$module" "$@" - >"$work/render.raw" 2>"$work/render.err"; then
    echo "record-bytes: the render \"$label\" failed:" >&2
    cat "$work/render.err" >&2
    exit 1
  fi
  note "tool $label" "$work/render.raw"
}

# A sound file as the tool writes it, its container's bytes included: sound_file NAME ARGUMENTS...
sound_file() {
  local name=$1
  shift
  if ! "${through[@]}" "$tool" render --module "$module" "$@" "$work/$name" 2>"$work/render.err"; then
    echo "record-bytes: the render of $name failed:" >&2
    cat "$work/render.err" >&2
    exit 1
  fi
  note "tool file $name" "$work/$name"
}

"${through[@]}" "$bin/render_table" --write "$work/render-table.raw" >/dev/null
note "render table" "$work/render-table.raw"

sources=("sine" "sine --fm" "saw" "triangle" "square" "noise")
block_formats=(f64-block f64 f32 i32 i16)
value_formats=(f64 f32 i32 i16)
for source in "${sources[@]}"; do
  for format in "${block_formats[@]}"; do
    for buffer in 1 7 64 300; do
      # shellcheck disable=SC2086 # the source carries its options
      render "$source $format buffer $buffer" --source $source --format "$format" \
        --buffer "$buffer" --samples 1500
    done
    # shellcheck disable=SC2086
    render "$source $format mute" --source $source --format "$format" --mute --samples 700
  done
  for format in "${value_formats[@]}"; do
    # shellcheck disable=SC2086
    render "$source value $format" --source $source --format "$format" --value --samples 300
  done
  # Amplitudes past the integer ranges saturate.
  for format in i16 i32; do
    # shellcheck disable=SC2086
    render "$source $format amplitude 3e9" --source $source --format "$format" \
      --amplitude 3e9 --samples 1000
  done
done

# Frequencies, rates and modulations: the gate at half the rate (8000 Hz: 4000 closes it, the
# double below it passes), a low and the highest frequency, FM's settings.
highest=$("$root/tests/interface/value.sh" FREQUENCY_MAX)
for source in sine saw triangle square; do
  for frequency in 4000 3999.9999999999995 0.5 "$highest" 1234.5678; do
    render "$source f64 rate 8000 frequency $frequency" --source "$source" --format f64 \
      --rate 8000 --frequency "$frequency" --buffer 301 --samples 3000
  done
done
for modulation in "10 10" "0.25 1000" "3000 0.001" "0 5"; do
  read -r mf mi <<<"$modulation"
  render "sine fm f64 mod $mf index $mi" --source sine --fm --format f64 --mod-frequency "$mf" \
    --mod-index "$mi" --frequency 880 --buffer 257 --samples 5000
done
render "noise f64 skip 1000" --source noise --format f64 --noise-skip 1000 --samples 2000

# NaNs that the formulas make from finite settings: the sawtooth at the largest amplitude, where
# A + A overflows, at every whole period; FM with a modulation frequency near 1e308 at n = 0.
for format in f64 f32; do
  render "made NaN saw $format" --source saw --format "$format" --amplitude 1.7976931348623157e308 \
    --frequency 4800 --samples 1000
  render "made NaN fm $format" --source sine --fm --format "$format" --mod-frequency 1e308 \
    --samples 1000
  render "made NaN fm value $format" --source sine --fm --format "$format" --value \
    --mod-frequency 1e308 --samples 10
done

# Pitch edits: frequencies derived from the pitch triple.
for pitch in 4,9,0 -11,0,-50 9,11,50 -1,3,-17 2,7,33; do
  for source in sine saw; do
    render "pitch $pitch $source f64" --source "$source" --format f64 --pitch="$pitch" \
      --rate 96000 --samples 2000
  done
done

# Sound files whose bytes are the samples' alone: 16- and 24-bit WAV. libsndfile's float files
# carry a PEAK chunk with the time of writing, and libFLAC's bytes for the same samples differ
# between its x86-64 and AArch64 builds.
sound_file saw.wav --source saw --frequency 110 --seconds 0.25
sound_file fm.wav --fm --mod-frequency 5 --mod-index 40 --format i32 --seconds 0.25

"${through[@]}" "$bin/wrap_renders" "$module" "$work"
for file in "$work"/wrap-*.raw; do
  note "across the wrap $(basename "$file" .raw)" "$file"
done

if [[ $mode == --update ]]; then
  cp "$lines" "$record"
  echo "wrote $(wc -l <"$record") lines to $record"
  exit 0
fi
if ! diff -u "$record" "$lines"; then
  echo "record-bytes: the module's bytes differ from tests/bytes/record.sha256 (lines above)" >&2
  exit 1
fi
echo "record-bytes: $(wc -l <"$lines") renders identical to the record"
