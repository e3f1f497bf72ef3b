#!/usr/bin/env bash
# Prints the project's version from CMakeLists.txt, after checking that it is a release version: a
# non-zero even minor and an even patch, as LV2 reads the bundle's. The release archives are named
# for it.
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -nE 's/^project\(quorvanel VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
fail() {
  echo "CMakeLists.txt: $*" >&2
  exit 1
}
[[ "$version" =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || fail "version \"$version\" is not MAJOR.MINOR.PATCH"
minor=${BASH_REMATCH[2]} patch=${BASH_REMATCH[3]}
((minor > 0 && minor % 2 == 0 && patch % 2 == 0)) ||
  fail "version $version is not a release version (a non-zero even minor, an even patch)"
echo "$version"
