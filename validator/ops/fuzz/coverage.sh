#!/usr/bin/env bash
# Line and branch coverage of the module's own sources by a fuzzing corpus: builds the fuzz target
# and the library with clang's source-based coverage (and AddressSanitizer) in build/fuzz-coverage, runs
# every input of the given corpus directories once, and reports host/, module/, dsp/, pin/ and
# params/.
#   validator/ops/fuzz/coverage.sh CORPUS_DIR...
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=build/fuzz-coverage
profile="-fprofile-instr-generate"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address $profile -fcoverage-mapping" \
  -DCMAKE_EXE_LINKER_FLAGS="$profile -fsanitize=address" -DCMAKE_SHARED_LINKER_FLAGS="$profile -fsanitize=address" \
  -DQUORVANEL_SUITES=fuzz >/dev/null
cmake --build "$build" -j "$(nproc)" --target validator_fuzz >/dev/null
rm -f "$build"/*.profraw
# The profiling runtime keeps a copy of the file name to the end; that is not the module's leak.
ASAN_OPTIONS=detect_leaks=0 LLVM_PROFILE_FILE="$build/fuzz-%p.profraw" \
  "$build/bin/validator_fuzz" -runs=0 "$@" 2>/dev/null
llvm-profdata-14 merge -sparse "$build"/*.profraw -o "$build/fuzz.profdata"
llvm-cov-14 report "$build/bin/libquorvanel.so" -instr-profile="$build/fuzz.profdata" \
  host module dsp pin params
