#!/usr/bin/env bash
# The built library imports no maths function: none of the symbols it leaves undefined is one that
# the C maths library defines. Its sine, logarithm, powers, floor and ceil are its own, so they
# give the same bits on every machine, whichever variant of the maths library a CPU would pick.
#   no_maths_imports.sh LIBRARY MATHS_LIBRARY
set -euo pipefail
library="$1"
maths="$2"

names() {
  awk '{print $NF}' | sed 's/@.*//' | sort -u
}
imported=$(nm -D --undefined-only "$library" | names)
defined=$(nm -D --defined-only "$maths" | names)
[ -n "$defined" ] || { echo "$maths: no symbols read" >&2; exit 1; }
both=$(comm -12 <(echo "$imported") <(echo "$defined"))
if [ -n "$both" ]; then
  echo "$library imports maths functions: $(echo "$both" | tr '\n' ' ')" >&2
  exit 1
fi
echo "$library: $(echo "$imported" | wc -l) imports, none from $maths"
