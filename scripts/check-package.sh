#!/usr/bin/env bash
# Checks the release archive that cpack made in a Win32 build folder: named for the project's
# version, which is a release version (a non-zero even minor and an even patch, as LV2 reads the
# bundle's), and holding exactly the DLL as built, the text for the person who installs it and the
# licence, at the top of the archive.
set -euo pipefail
build="$1"
cd "$(dirname "$0")/.."
version=$(scripts/release-version.sh)
archive="$build/package/quorvanel-$version-win32.zip"
fail() {
  echo "$archive: $*" >&2
  exit 1
}

[ -f "$archive" ] || fail "missing"
contents=$(unzip -Z1 "$archive" | sort | tr '\n' ' ')
[ "$contents" = "LICENSE.txt README.txt quorvanel.dll " ] || fail "unexpected contents: $contents"
unzip -p "$archive" quorvanel.dll | cmp -s - "$build/bin/quorvanel.dll" || fail "quorvanel.dll differs from the build's"
unzip -p "$archive" LICENSE.txt | tr -d '\r' | cmp -s - LICENSE || fail "LICENSE.txt differs from LICENSE"
text=$(unzip -p "$archive" README.txt | tr -d '\r')
for expected in "Quorvanel $version" "Installing" "Properties" "Limits" "must not throw" "SSE2"; do
  echo "$text" | grep -qF "$expected" || fail "README.txt lacks \"$expected\""
done
unzip -l "$archive"
