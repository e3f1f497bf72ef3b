#!/usr/bin/env bash
# The test command: installs what is missing, builds every configuration and runs every suite.
# Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)

echo "=== format"
scripts/check-format.sh

# Wine: no debug chatter, no Mono or Gecko installers, one prefix made before the tests run.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-quorvanel}"
wineboot --init >/dev/null 2>&1 || true

# tsan: the thread suite under ThreadSanitizer; fuzz: the libFuzzer target, run for a bounded time.
# win32 and aarch64 (under qemu) compare their renders, pitch values and Turtle files with the ones
# the native build wrote, so native comes first, and here a missing native render fails instead of
# skipping.
export QUORVANEL_REQUIRE_NATIVE_RENDER=1
for preset in native aarch64 sanitize win32 tsan fuzz; do
  echo "=== ${preset}: configure and build"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== ${preset}: test"
  ctest --preset "$preset" -j "$jobs"
  case $preset in
    native) build/native/bin/frame_variants_report ;;
    aarch64) qemu-aarch64 build/aarch64/bin/frame_variants_report ;;
    win32) wine build/win32/bin/frame_variants_report.exe ;;
  esac
done

echo "=== win32: the shipped quorvanel.dll"
scripts/check-dll.sh build/win32/bin/quorvanel.dll

echo "=== win32: the release archive"
cpack --preset win32
scripts/check-package.sh build/win32

echo "=== linux-x86_64: the release archives"
cpack --preset linux-x86_64
scripts/check-linux-packages.sh build/native

echo "=== linux-aarch64: the release archives (what can be checked off an ARM machine)"
cpack --preset linux-aarch64
scripts/check-linux-packages.sh build/aarch64

echo "=== tool: the main job as README.md gives it, in a folder of its own"
scratch=$(mktemp -d)
(cd "$scratch" && "$OLDPWD/scripts/quorvanel" render tone.wav && test -s tone.wav)
rm -rf "$scratch"

# README.md's two commands on a fresh minimal Debian root. The second is this test command, which
# inside that root runs without this check.
if [ -z "${QUORVANEL_INSIDE_FRESH_MACHINE:-}" ]; then
  echo "=== fresh machine: README.md's two commands on a minimal Debian 12 root"
  scripts/check-fresh-machine.sh
fi
