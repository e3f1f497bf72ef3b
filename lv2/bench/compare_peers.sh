#!/usr/bin/env bash
# The cost of run() per sample at 48 kHz in 256-sample blocks, for each source of the quorvanel
# plugin, for the module alone through the substitute host, and for Debian's LV2 generators:
# callgrind's instructions per sample (stable from run to run) and nanoseconds per sample.
# Measured, never asserted. Prints two Markdown tables: every configuration, then each of our
# sources beside the cheapest peer that makes the same kind of signal, with the ratios and the
# instances per core at 48 kHz.
#
#   lv2/bench/compare_peers.sh [BUILD_DIR]     (default build/native, after the native build)
#
# The clock: ROUNDS rounds (default 5), each running every configuration once in turn, so that
# ours and the peers alternate under the same load; a run reports the median of seven timed runs
# of 10 s of audio, and the table gives the median of the rounds. Set CPU to pin every run to one
# core (taskset -c "$CPU").
#
# Valgrind runs no AVX-512 instruction and its CPUID offers none, so under callgrind the module
# chooses its variants as on a CPU with AVX2 at most; the clock measures the variants that this CPU
# really runs. Both choices are printed first (lv2_chosen_variants, under valgrind and directly).
# The rows "AVX2 frame forced" take the module alone from the test copy of the library with the
# AVX2 frame (the native preset builds it): their counts show that under callgrind the other rows
# ran that variant too, and their clock what it costs beside the one this CPU chooses.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/native}")
rounds=${ROUNDS:-5}
cost="$build/bin/lv2_run_cost"
module="$build/bin/libquorvanel.so"
# The test copy of the library whose frame is the AVX2 variant whatever the processor.
module_avx2="$build/bin/variants/avx2/libquorvanel.so"
cmake --install "$build" --component lv2 --prefix "$build/lv2-install" >/dev/null
export LV2_PATH="$build/lv2-install/lib/lv2:/usr/lib/lv2"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pin=()
if [[ -n "${CPU:-}" ]]; then
  pin=(taskset -c "$CPU")
fi

x42=http://gareus.org/oss/lv2/testsignal
lsp=http://lsp-plug.in/plugins/lv2/oscillator_mono
lsp_noise=http://lsp-plug.in/plugins/lv2/noise_generator_x1
swh=http://plugin.org.uk/swh-plugins/analogueOsc
ours=urn:quorvanel:generator

# One configuration per line: the kind of signal | its name in the table | lv2_run_cost's
# arguments. Ours come in threes: through LV2, then the module alone, shipped and with the AVX2
# frame forced ("module" kind).
configs=(
  "sine|quorvanel: sine 1 kHz|$ours source=0 frequency=1000"
  "module|module alone: sine 1 kHz|--module $module source=0 frequency=1000"
  "module|module alone, AVX2 frame forced: sine 1 kHz|--module $module_avx2 source=0 frequency=1000"
  "fm|quorvanel: FM sine 1 kHz (10 Hz, index 10)|$ours source=0 fm=1 frequency=1000"
  "module|module alone: FM sine 1 kHz|--module $module source=0 fm=1 frequency=1000"
  "module|module alone, AVX2 frame forced: FM sine 1 kHz|--module $module_avx2 source=0 fm=1 frequency=1000"
  "saw|quorvanel: saw tooth 1 kHz|$ours source=1 frequency=1000"
  "module|module alone: saw tooth 1 kHz|--module $module source=1 frequency=1000"
  "module|module alone, AVX2 frame forced: saw tooth 1 kHz|--module $module_avx2 source=1 frequency=1000"
  "triangle|quorvanel: triangle 1 kHz|$ours source=2 frequency=1000"
  "module|module alone: triangle 1 kHz|--module $module source=2 frequency=1000"
  "module|module alone, AVX2 frame forced: triangle 1 kHz|--module $module_avx2 source=2 frequency=1000"
  "square|quorvanel: square 1 kHz|$ours source=3 frequency=1000"
  "module|module alone: square 1 kHz|--module $module source=3 frequency=1000"
  "module|module alone, AVX2 frame forced: square 1 kHz|--module $module_avx2 source=3 frequency=1000"
  "noise|quorvanel: white noise|$ours source=4"
  "module|module alone: white noise|--module $module source=4"
  "module|module alone, AVX2 frame forced: white noise|--module $module_avx2 source=4"
  "peer sine|x42 testsignal, defaults: 1 kHz sine at -18 dBFS|$x42"
  "peer sine|lsp oscillator_mono: 1 kHz sine, no oversampling|$lsp freq=1000 scom=0"
  "peer other|lsp oscillator_mono, defaults: 440 Hz sine, 8x oversampling, added to its input|$lsp"
  "peer sine|swh analogueOsc: 1 kHz sine, no warmth or instability|$swh freq=1000"
  "peer saw|x42 testsignal: sawtooth 100 Hz at 0 dBFS|$x42 mode=9"
  "peer saw|lsp oscillator_mono: 1 kHz sawtooth, no oversampling|$lsp freq=1000 scf=5 scom=0"
  "peer saw|lsp oscillator_mono: 1 kHz band-limited sawtooth, no oversampling|$lsp freq=1000 scf=10 scom=0"
  "peer saw|swh analogueOsc: 1 kHz saw|$swh wave=4 freq=1000"
  "peer triangle|x42 testsignal: triangle 100 Hz at 0 dBFS|$x42 mode=10"
  "peer triangle|swh analogueOsc: 1 kHz triangle|$swh wave=2 freq=1000"
  "peer square|x42 testsignal: 1 kHz square|$x42 mode=1"
  "peer square|lsp oscillator_mono: 1 kHz rectangle, no oversampling|$lsp freq=1000 scf=4 scom=0"
  "peer square|lsp oscillator_mono: 1 kHz band-limited rectangle, no oversampling|$lsp freq=1000 scf=9 scom=0"
  "peer other|lsp oscillator_mono: 1 kHz band-limited rectangle, 8x oversampling|$lsp freq=1000 scf=9 scom=5"
  "peer square|swh analogueOsc: 1 kHz square|$swh wave=3 freq=1000"
  "peer noise|x42 testsignal: uniform white noise|$x42 mode=2"
  "peer noise|x42 testsignal: gaussian white noise|$x42 mode=3"
  "peer noise|lsp noise_generator_x1: uniform LCG noise, its analysis off|$lsp_noise ffti=0 ffto=0 fftg=0"
)

# Instructions per sample under callgrind.
count_instructions() {
  local samples instructions
  # shellcheck disable=SC2086
  samples=$(valgrind --tool=callgrind --toggle-collect='measuredBlocks*' \
    --callgrind-out-file="$scratch/callgrind.out" "$cost" $1 2>/dev/null | awk '{print $4}')
  instructions=$(awk '/^summary:/ {print $2}' "$scratch/callgrind.out")
  awk -v i="$instructions" -v s="$samples" 'BEGIN {printf "%.1f\n", i / s}'
}

# Nanoseconds per sample of one run.
clock_once() {
  # shellcheck disable=SC2086
  "${pin[@]}" "$cost" $1 | awk '{print $2}'
}

echo "Variants counted by callgrind: $(valgrind -q "$build/bin/lv2_chosen_variants")."
echo "Variants timed by the clock: $("$build/bin/lv2_chosen_variants")."
echo

declare -a kind name args instr
for i in "${!configs[@]}"; do
  IFS='|' read -r 'kind[i]' 'name[i]' 'args[i]' <<<"${configs[i]}"
  instr[i]=$(count_instructions "${args[i]}")
done
for _ in $(seq "$rounds"); do
  for i in "${!configs[@]}"; do
    clock_once "${args[i]}" >>"$scratch/ns.$i"
  done
done
declare -a ns
for i in "${!configs[@]}"; do
  ns[i]=$(sort -g "$scratch/ns.$i" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
done

echo "| plugin and settings | instructions / sample | ns / sample |"
echo "|---|---|---|"
for i in "${!configs[@]}"; do
  echo "| ${name[i]} | ${instr[i]} | ${ns[i]} |"
done

echo
echo "| source | ours: instructions / sample | cheapest peer by instructions | ours / peer | ours: ns / sample | cheapest peer by the clock | ours / peer | instances per core at 48 kHz |"
echo "|---|---|---|---|---|---|---|---|"
for i in "${!configs[@]}"; do
  case "${kind[i]}" in
    sine | saw | triangle | square | noise) ;;
    *) continue ;;
  esac
  best_i="" best_n=""
  for j in "${!configs[@]}"; do
    [[ "${kind[j]}" == "peer ${kind[i]}" ]] || continue
    if [[ -z "$best_i" ]] || awk -v a="${instr[j]}" -v b="${instr[best_i]}" 'BEGIN {exit !(a < b)}'; then
      best_i=$j
    fi
    if [[ -z "$best_n" ]] || awk -v a="${ns[j]}" -v b="${ns[best_n]}" 'BEGIN {exit !(a < b)}'; then
      best_n=$j
    fi
  done
  awk -v src="${name[i]#quorvanel: }" -v oi="${instr[i]}" -v pi="${instr[best_i]}" \
    -v pin="${name[best_i]}" -v on="${ns[i]}" -v pn="${ns[best_n]}" -v pnn="${name[best_n]}" \
    'BEGIN {printf "| %s | %.1f | %s: %.1f | %.2f | %.3f | %s: %.3f | %.2f | %.0f |\n",
            src, oi, pin, pi, oi / pi, on, pnn, pn, on / pn, 1e9 / (48000 * on)}'
done
