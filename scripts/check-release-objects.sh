#!/usr/bin/env bash
# Checks that a release build (a release-ARCH preset, linked against an older system's root)
# compiled the module exactly as the development build of the same processor did: every object
# that the release build's libquorvanel.so links, but the release build's own stand-ins for a
# newer glibc, is the development build's object byte for byte once their debug information
# (which names the build folder) is removed. The code that the byte record proves is then the
# code that ships.
#   scripts/check-release-objects.sh RELEASE_BUILD DEV_BUILD
#   (build/release-x86_64 build/native, build/release-aarch64 build/aarch64, ...)
set -euo pipefail
[ $# -eq 2 ] || {
  echo "usage: scripts/check-release-objects.sh RELEASE_BUILD DEV_BUILD" >&2
  exit 2
}
release=$1
dev=$2
fail() {
  echo "check-release-objects: $*" >&2
  exit 1
}

# The library's objects, as its link command names them (relative to its build folder).
link=$release/CMakeFiles/quorvanel.dir/link.txt
[ -f "$link" ] || fail "$link: missing (a Makefile build of the library?)"
mapfile -t objects < <(tr ' ' '\n' <"$link" | grep -E '\.o$' | grep -v '/quorvanel_old_glibc\.dir/')
[ ${#objects[@]} -gt 0 ] || fail "$link: names no object"

# The build's own objcopy, which knows its processor's objects.
objcopy=$(sed -n 's/^CMAKE_OBJCOPY:FILEPATH=//p' "$release/CMakeCache.txt")
[ -n "$objcopy" ] || fail "$release/CMakeCache.txt: names no objcopy"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for object in "${objects[@]}"; do
  [ -f "$dev/$object" ] || fail "$dev/$object: missing, though the release build links it"
  "$objcopy" --strip-debug "$release/$object" "$work/release.o"
  "$objcopy" --strip-debug "$dev/$object" "$work/dev.o"
  cmp -s "$work/release.o" "$work/dev.o" ||
    fail "$object: the release build compiled it otherwise than $dev"
done
echo "check-release-objects: the ${#objects[@]} objects of $release's module are $dev's"
