#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine, when it is missing. Runs as root.
set -euo pipefail

packages=(cmake g++ clang clang-format libclang-rt-14-dev libgtest-dev googletest libbenchmark-dev
          g++-mingw-w64-i686 wine wine32:i386 unzip clang-14 llvm-14
          pkg-config libcli11-dev libsndfile1-dev libfftw3-dev libcairo2-dev nlohmann-json3-dev
          fonts-dejavu-core
          # The LV2 bundle: headers, lilv, the validator and the real hosts that check it, and the
          # peers of the benchmark.
          lv2-dev liblilv-dev lilv-utils sordi jalv jackd2 jack-capture valgrind
          lsp-plugins-lv2 x42-plugins swh-lv2)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
