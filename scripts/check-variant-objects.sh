#!/usr/bin/env bash
# Checks that each compiled instruction-set variant of a kernel (the objects of dsp/frame_*.cpp but
# the choice, and of maths/sine/sine_*.cpp but the block choice and the scalar paths) shares no code
# with the others: the only symbol it defines for the linker is its own entry, writeFrame<Set> or
# sineBlock<Set>. A weak symbol there (an inline function of a shared header that was not inlined)
# would be merged across the variants at link time, so that a processor might run a copy compiled
# for an instruction set it lacks. The sine's baseline object (SSE2, Advanced SIMD on AArch64, VFP
# on 32-bit ARM) also defines the scalar sine, compiled for the baseline like its entry.
#
#   scripts/check-variant-objects.sh NM OBJECT...   objects of no variant are ignored; an argument
#                                                   may be a ;-separated list of them
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 NM OBJECT..." >&2; exit 2; }
nm=$1
shift
checked=0
status=0
IFS=';' read -r -a objects <<<"$*"
objects=(${objects[*]})
for object in "${objects[@]}"; do
  name=$(basename "$object")
  if [[ $name =~ ^frame_(sse2|sse41|avx2|avx512|neon|vfp)\.cpp\.(o|obj)$ ]]; then
    entry='writeFrame'
    allowed=''
  elif [[ $name =~ ^sine_(sse2|avx2|avx2_fma|avx512|neon|vfp)\.cpp\.(o|obj)$ ]]; then
    entry='sineBlock'
    allowed=''
    [[ ${BASH_REMATCH[1]} =~ ^(sse2|neon|vfp)$ ]] && allowed='^sine\(double\)$'
  else
    continue
  fi
  checked=$((checked + 1))
  # External and weak definitions: every type letter but the local ones (lower case t, d, b, r)
  # and the weak objects (V, v: data such as type information, never code), demangled.
  symbols=$("$nm" -C --defined-only "$object" | awk '$2 ~ /^[A-UWXYZw]$/ {$1 = ""; $2 = ""; sub(/^  /, ""); print}')
  entries=$(grep -c "^_*$entry" <<<"$symbols" || true)
  others=$(grep -v "^_*$entry" <<<"$symbols" || true)
  if [[ -n $allowed ]]; then
    others=$(grep -vE "$allowed" <<<"$others" || true)
  fi
  if [[ $entries -ne 1 || -n $others ]]; then
    echo "check-variant-objects: $name defines other symbols than its entry:" >&2
    "$nm" -C --defined-only "$object" | awk '$2 ~ /^[A-UWXYZw]$/' >&2
    status=1
  fi
done
if [[ $checked -eq 0 ]]; then
  echo "check-variant-objects: no variant among the objects" >&2
  exit 1
fi
[[ $status -eq 0 ]] && echo "check-variant-objects: $checked variants, each defining its entry alone"
exit $status
