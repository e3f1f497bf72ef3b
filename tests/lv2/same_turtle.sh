#!/usr/bin/env bash
# The cross build's Turtle files, written by its own module under the emulator, are byte for byte
# the native build's: the bundle describes the same ports, ranges and presets on every machine.
#   same_turtle.sh BUNDLE NATIVE_BUNDLE
# Where the native bundle is missing, skips with status 77 and says what to run, unless
# QUORVANEL_REQUIRE_NATIVE_RENDER is set (the test command), which makes it a failure.
set -euo pipefail
bundle="$1"
native="$2"

if [[ ! -f $native/manifest.ttl ]]; then
  echo "same_turtle: $native: no native bundle; build it with:" \
    "cmake --preset native && cmake --build --preset native" >&2
  [[ -n ${QUORVANEL_REQUIRE_NATIVE_RENDER:-} ]] && exit 1
  exit 77
fi
status=0
for name in manifest.ttl quorvanel.ttl presets.ttl; do
  if ! cmp "$bundle/$name" "$native/$name"; then
    diff -u "$native/$name" "$bundle/$name" | head -40 >&2 || true
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "same_turtle: manifest.ttl, quorvanel.ttl and presets.ttl as native's"
exit $status
