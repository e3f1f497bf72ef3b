#!/usr/bin/env bash
# The cost of run() per sample at 48 kHz in 256-sample blocks, for each source of the quorvanel
# plugin, for the module alone through the substitute host, and for Debian's LV2 generators:
# callgrind's instructions per sample (stable from run to run) and nanoseconds per sample (the
# median of seven 10-second runs). Prints a Markdown table. Measured, never asserted.
#
#   lv2/bench/compare_peers.sh [BUILD_DIR]     (default build/native, after the native build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/native}")
cost="$build/bin/lv2_plugin_cost"
module="$build/bin/libquorvanel.so"
cmake --install "$build" --component lv2 --prefix "$build/lv2-install" >/dev/null
export LV2_PATH="$build/lv2-install/lib/lv2:/usr/lib/lv2"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Prints "instructions-per-sample ns-per-sample" for one configuration.
measure() {
  local ns samples instructions
  ns=$("$cost" "$@" | awk '{print $2}')
  samples=$(valgrind --tool=callgrind --toggle-collect='measuredBlocks*' \
    --callgrind-out-file="$scratch/callgrind.out" "$cost" "$@" 2>/dev/null | awk '{print $4}')
  instructions=$(awk '/^summary:/ {print $2}' "$scratch/callgrind.out")
  echo "$(awk -v i="$instructions" -v s="$samples" 'BEGIN {printf "%.1f", i / s}') $ns"
}

ours() {
  local name="$1"
  shift
  read -r plugin_ir plugin_ns < <(measure urn:quorvanel:generator "$@")
  read -r module_ir module_ns < <(measure --module "$module" "$@")
  echo "| quorvanel: $name | $plugin_ir | $plugin_ns | $module_ir | $module_ns |"
}

peer() {
  local name="$1"
  shift
  read -r ir ns < <(measure "$@")
  echo "| $name | $ir | $ns | | |"
}

echo "| plugin and settings | instructions / sample | ns / sample | module alone: instructions / sample | module alone: ns / sample |"
echo "|---|---|---|---|---|"
ours "sine 1 kHz" source=0 frequency=1000
ours "FM sine 1 kHz (10 Hz, index 10)" source=0 fm=1 frequency=1000
ours "saw tooth 1 kHz" source=1 frequency=1000
ours "triangle 1 kHz" source=2 frequency=1000
ours "square 1 kHz" source=3 frequency=1000
ours "white noise" source=4
peer "lsp oscillator_mono, defaults: 440 Hz sine, 8x oversampling, added to its input" \
  http://lsp-plug.in/plugins/lv2/oscillator_mono
peer "lsp oscillator_mono: 1 kHz sine, no oversampling" \
  http://lsp-plug.in/plugins/lv2/oscillator_mono freq=1000 scom=0
peer "lsp oscillator_mono: 1 kHz band-limited rectangle, 8x oversampling" \
  http://lsp-plug.in/plugins/lv2/oscillator_mono freq=1000 scf=9 scom=5
peer "lsp oscillator_mono: 1 kHz band-limited rectangle, no oversampling" \
  http://lsp-plug.in/plugins/lv2/oscillator_mono freq=1000 scf=9 scom=0
peer "x42 testsignal, defaults: 1 kHz sine at -18 dBFS" http://gareus.org/oss/lv2/testsignal
peer "swh analogueOsc, defaults: 440 Hz sine, no warmth or instability" \
  http://plugin.org.uk/swh-plugins/analogueOsc
peer "swh analogueOsc: 1 kHz sine" http://plugin.org.uk/swh-plugins/analogueOsc freq=1000
