#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine, when it is missing. Runs as root.
#   scripts/install-deps.sh                 everything: every preset, its tests and the checks
#   scripts/install-deps.sh tool            what building the quorvanel tool alone needs
#   scripts/install-deps.sh aarch64         what the aarch64 preset (cross build, tests under qemu)
#                                           needs
#   scripts/install-deps.sh armhf           what the armhf preset (cross build, tests under qemu)
#                                           needs
#   scripts/install-deps.sh release         what the release presets (the Linux archives) need
#   scripts/install-deps.sh fresh-machine   what scripts/check-fresh-machine.sh needs
#   scripts/install-deps.sh --simulate SET...
#                                           what apt would install for each SET (all for
#                                           everything), installing and changing nothing: the
#                                           package lists of the sets' architectures are fetched
#                                           into a temporary folder (scripts/check-fresh-machine.sh
#                                           runs it on a minimal root)
# Each set is complete on a minimal Debian root (no compiler, no make, no git).
set -euo pipefail

# The build's own programs, which every preset runs: CMake, the make of its Makefile generator and
# pkg-config (the tool's libraries).
build_packages=(cmake make pkg-config)

# The tool configured alone (QUORVANEL_TOOL_ONLY) needs no test library; the fonts are the plot's.
tool_packages=("${build_packages[@]}" g++ libcli11-dev libsndfile1-dev libfftw3-dev libcairo2-dev
               nlohmann-json3-dev fonts-dejavu-core)

# The full native preset configures the tests, the benchmarks and the LV2 bundle too; the format
# check lists the sources with git.
test_packages=(git libgtest-dev libbenchmark-dev lv2-dev liblilv-dev
               clang clang-format libclang-rt-14-dev googletest libmpfr-dev
               g++-mingw-w64-i686 wine wine32:i386 unzip clang-14 llvm-14
               # The LV2 bundle's validator and the real hosts that check it, and the peers of the
               # benchmark.
               lilv-utils sordi jalv jackd2 jack-capture ecasound valgrind
               lsp-plugins-lv2 x42-plugins swh-lv2
               # SLEEF's vector sines, the sine benchmark's peers (nothing of the module links it).
               libsleef-dev
               # The tool's tests watch its system calls and send it signals through strace, and
               # read and set ACLs and extended attributes with Debian's own commands.
               strace acl attr)

# The aarch64 preset: the build's programs, Debian's cross compiler, qemu's user-mode emulator,
# the programs that check the LV2 bundle (lv2_validate, sord_validate, lv2info), and the arm64
# builds of every library the cross build links (the tool's, the tests', the LV2 host's) from
# Debian's multiarch. GoogleTest is built from its source; CLI11, nlohmann-json and the LV2 headers
# serve every architecture.
aarch64_packages=("${build_packages[@]}" g++-aarch64-linux-gnu binutils-aarch64-linux-gnu qemu-user
                  libcli11-dev nlohmann-json3-dev lv2-dev googletest sordi lilv-utils
                  libc6:arm64 libstdc++6:arm64 libsndfile1-dev:arm64 libfftw3-dev:arm64
                  libcairo2-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64 liblilv-dev:arm64)

# The armhf preset: the same for 32-bit ARM hard-float.
armhf_packages=("${build_packages[@]}" g++-arm-linux-gnueabihf binutils-arm-linux-gnueabihf
                qemu-user
                libcli11-dev nlohmann-json3-dev lv2-dev googletest sordi lilv-utils
                libc6:armhf libstdc++6:armhf libsndfile1-dev:armhf libfftw3-dev:armhf
                libcairo2-dev:armhf libmpfr-dev:armhf libgmp-dev:armhf liblilv-dev:armhf)

# The release presets: the three compilers, the Debian 11 roots they link against (debootstrap),
# qemu for the programs a cross build runs, and what checks their archives: unzip, and where they
# run here the libraries the x86-64 tool loads, ecasound, lilv-utils and LV2's vocabulary.
release_packages=(cmake make pkg-config g++ g++-aarch64-linux-gnu binutils-aarch64-linux-gnu
                  g++-arm-linux-gnueabihf binutils-arm-linux-gnueabihf qemu-user debootstrap
                  libcli11-dev nlohmann-json3-dev unzip libsndfile1 libfftw3-double3 libcairo2
                  ecasound lilv-utils lv2-dev)

# A minimal Debian root made from Debian's archive, and the checkout cloned into it.
fresh_machine_packages=(debootstrap git)

# set_packages SET: the packages of SET into packages.
set_packages() {
  case "$1" in
    tool) packages=("${tool_packages[@]}") ;;
    all) packages=("${tool_packages[@]}" "${test_packages[@]}" "${aarch64_packages[@]}"
                   "${armhf_packages[@]}" "${release_packages[@]}") ;;
    release) packages=("${release_packages[@]}") ;;
    aarch64) packages=("${aarch64_packages[@]}") ;;
    armhf) packages=("${armhf_packages[@]}") ;;
    fresh-machine) packages=("${fresh_machine_packages[@]}") ;;
    *) echo "install-deps.sh: unknown set '$1' (tool, aarch64, armhf, release, fresh-machine or all)" >&2
       exit 2 ;;
  esac
}

# The foreign architectures the packages name (Wine's 32-bit half from i386, the cross builds'
# libraries from arm64 and armhf).
foreign_architectures() {
  local architecture
  for architecture in i386 arm64 armhf; do
    if [[ " ${packages[*]} " == *":${architecture} "* ]]; then
      echo "$architecture"
    fi
  done
}

# The packages not installed here, into missing.
find_missing() {
  missing=()
  local package
  for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
}

if [ "${1:-}" = --simulate ]; then
  shift
  [ $# -gt 0 ] || { echo "usage: install-deps.sh --simulate SET..." >&2; exit 2; }
  # Every set's architectures at once, into lists of their own and no package cache: the system's
  # apt state is left as it is.
  packages=()
  for set in "$@"; do
    set_packages "$set"
    all_packages+=("${packages[@]}")
  done
  packages=("${all_packages[@]}")
  lists=$(mktemp -d)
  trap 'rm -rf "$lists"' EXIT
  mkdir -p "$lists/partial"
  apt_options=(-o "Dir::State::Lists=$lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
               -o APT::Sandbox::User=root
               -o "APT::Architectures::=$(dpkg --print-architecture)")
  for architecture in $(foreign_architectures); do
    apt_options+=(-o "APT::Architectures::=$architecture")
  done
  apt-get "${apt_options[@]}" -qq update
  for set in "$@"; do
    set_packages "$set"
    find_missing
    echo "install-deps.sh: set $set"
    if [ ${#missing[@]} -gt 0 ]; then
      apt-get "${apt_options[@]}" install -s --no-install-recommends "${missing[@]}" |
        grep '^Inst ' || { echo "install-deps.sh: set $set does not install" >&2; exit 1; }
    fi
  done
  exit 0
fi

set_packages "${1:-all}"
for architecture in $(foreign_architectures); do
  if ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
    dpkg --add-architecture "$architecture"
  fi
done

find_missing
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
