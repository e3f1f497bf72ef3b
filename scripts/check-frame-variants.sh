#!/usr/bin/env bash
# Checks that each compiled variant of the frame (the objects of dsp/frame_*.cpp but the choice)
# shares no code with the others: the only symbol it defines for the linker is its own entry,
# writeFrame<Set>. A weak symbol there (an inline function of a shared header that was not
# inlined) would be merged across the variants at link time, so that a processor might run a
# copy compiled for an instruction set it lacks.
#
#   scripts/check-frame-variants.sh NM OBJECT...    objects not of a frame variant are ignored;
#                                                   an argument may be a ;-separated list of them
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
  [[ $name =~ ^frame_(sse2|sse41|avx2|avx512|neon)\.cpp\.(o|obj)$ ]] || continue
  checked=$((checked + 1))
  # External and weak definitions: every type letter but the local ones (lower case t, d, b, r)
  # and the weak objects (V, v: data such as type information, never code).
  symbols=$("$nm" --defined-only "$object" | awk '$2 ~ /^[A-UWXYZw]$/ {print $3}')
  entry=$(grep -c 'writeFrame' <<<"$symbols" || true)
  others=$(grep -v 'writeFrame' <<<"$symbols" || true)
  if [[ $entry -ne 1 || -n $others ]]; then
    echo "check-frame-variants: $name defines other symbols than its entry:" >&2
    "$nm" -C --defined-only "$object" | awk '$2 ~ /^[A-UWXYZw]$/' >&2
    status=1
  fi
done
if [[ $checked -eq 0 ]]; then
  echo "check-frame-variants: no frame variant among the objects" >&2
  exit 1
fi
[[ $status -eq 0 ]] && echo "check-frame-variants: $checked variants, each defining its entry alone"
exit $status
