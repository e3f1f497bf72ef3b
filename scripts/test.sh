#!/usr/bin/env bash
# The test command: installs what is missing, builds the named configurations and runs their
# suites. Exits non-zero on the first failure.
#   scripts/test.sh               every preset, then every check after them (what CI runs)
#   scripts/test.sh PRESET...     the named presets alone, with the checks that belong to them
#   JOBS=N scripts/test.sh ...    N jobs for the builds and the tests (default: nproc)
# The presets run in this order, whatever the order named: native, aarch64, armhf, sanitize, win32,
# tsan, fuzz. The checks after them run in the full run, or with their preset: the shipped DLL and the
# Win32 archive with win32, the Linux x86_64 archives (from the release-x86_64 preset) and the
# main job with native, the Linux aarch64 and armhf archives (release-aarch64, release-armhf) with
# their presets; the fresh-machine check, which runs every preset again inside a
# minimal root, in the full run alone. The format check runs every time.
set -euo pipefail
cd "$(dirname "$0")/.."

all_presets=(native aarch64 armhf sanitize win32 tsan fuzz)

usage() {
  echo "usage: scripts/test.sh [PRESET...]   (presets: ${all_presets[*]}; JOBS=N for N jobs)" >&2
  exit 2
}

declare -A named=()
for argument in "$@"; do
  case " ${all_presets[*]} " in
    *" $argument "*) named[$argument]=1 ;;
    *) echo "test.sh: unknown preset '$argument'" >&2; usage ;;
  esac
done
full_run=$(($# == 0))
presets=()
for preset in "${all_presets[@]}"; do
  if ((full_run)) || [[ -n ${named[$preset]:-} ]]; then
    presets+=("$preset")
  fi
done
runs() { [[ " ${presets[*]} " == *" $1 "* ]]; }

jobs=${JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "test.sh: JOBS: '$jobs' is not a positive number" >&2
  exit 2
fi

scripts/install-deps.sh

echo "=== format"
scripts/check-format.sh

# Wine: no debug chatter, no Mono or Gecko installers, one prefix made before the tests run.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-quorvanel}"
if runs win32; then
  wineboot --init >/dev/null 2>&1 || true
fi

# tsan: the thread suite under ThreadSanitizer; fuzz: the libFuzzer target, run for a bounded time.
# win32, aarch64 and armhf (under qemu) compare their renders, pitch values and Turtle files with the ones
# the native build wrote, and sanitize its LV2 renders, so native comes first, and here a missing
# native file fails instead of skipping.
export QUORVANEL_REQUIRE_NATIVE_RENDER=1

# Without native in the run, the native files that a preset compares with come from the native
# build as it stands, made here where one is missing: the native preset configured and built, and
# only the tests that write them run (the validator's render and pitch tables, the LV2 host tests'
# render with the bundle installed).
native_files() {
  case $1 in
    win32) echo build/native/render-native.raw build/native/pitch-native.raw ;;
    aarch64 | armhf)
      echo build/native/render-native.raw build/native/pitch-native.raw \
           build/native/lv2-render-native.raw build/native/lv2/quorvanel.lv2/manifest.ttl ;;
    sanitize) echo build/native/lv2-render-native.raw ;;
  esac
}
ensure_native_files() {
  local missing=()
  for file in $(native_files "$1"); do
    [[ -e $file ]] || missing+=("$file")
  done
  if ((${#missing[@]} == 0)); then
    return
  fi
  echo "=== $1 compares with the native build's files, missing here (${missing[*]}):" \
       "building native and running the tests that write them"
  cmake --preset native
  cmake --build --preset native -j "$jobs"
  if [[ $1 != sanitize ]]; then
    ctest --preset native -j "$jobs" -R '^(validator_render|validator_pitch)$'
  fi
  if [[ $1 != win32 ]]; then
    ctest --preset native -j "$jobs" -R '^lv2_host_tests$'
  fi
}

for preset in "${presets[@]}"; do
  case $preset in
    aarch64 | armhf | sanitize | win32) runs native || ensure_native_files "$preset" ;;
  esac
  echo "=== ${preset}: configure and build"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== ${preset}: test"
  ctest --preset "$preset" -j "$jobs"
  case $preset in
    native) build/native/bin/frame_variants_report ;;
    aarch64) qemu-aarch64 build/aarch64/bin/frame_variants_report ;;
    armhf) qemu-arm -cpu cortex-r5f build/armhf/bin/frame_variants_report ;;
    win32) wine build/win32/bin/frame_variants_report.exe ;;
  esac
done

if runs win32; then
  echo "=== win32: the shipped quorvanel.dll"
  scripts/check-dll.sh build/win32/bin/quorvanel.dll

  echo "=== win32: the release archive"
  cpack --preset win32
  scripts/check-package.sh build/win32
fi

# The Linux archives, each from its release build: the shipped binaries alone, linked against a
# Debian 11 root (made once a week, cached), their module compiled as the development build's
# (the same objects), packed and checked: glibc 2.27 at most, and where the processor is this
# machine's, run. x86-64's module renders the byte record too, through the native build's tool.
release_archives() {
  local arch=$1 dev=$2
  echo "=== linux-$arch: the release build against a Debian 11 root, and its archives"
  scripts/make-sysroot.sh "$arch"
  cmake --preset "release-$arch"
  cmake --build --preset "release-$arch" -j "$jobs"
  scripts/check-release-objects.sh "build/release-$arch" "build/$dev"
  cpack --preset "linux-$arch"
  scripts/check-linux-packages.sh "build/release-$arch"
}
if runs native; then
  release_archives x86_64 native
  QUORVANEL_TEST_MODULE=build/release-x86_64/bin/libquorvanel.so \
    scripts/record-bytes.sh --check build/native
fi
if runs aarch64; then
  release_archives aarch64 aarch64
fi
if runs armhf; then
  release_archives armhf armhf
fi

if runs native; then
  echo "=== tool: the main job as README.md gives it, in a folder of its own"
  scratch=$(mktemp -d)
  (cd "$scratch" && "$OLDPWD/scripts/quorvanel" render tone.wav && test -s tone.wav)
  rm -rf "$scratch"
fi

# README.md's two commands on a fresh minimal Debian root. The second is this test command, which
# inside that root runs without this check.
if ((full_run)) && [ -z "${QUORVANEL_INSIDE_FRESH_MACHINE:-}" ]; then
  echo "=== fresh machine: README.md's two commands on a minimal Debian 12 root"
  scripts/check-fresh-machine.sh
fi
