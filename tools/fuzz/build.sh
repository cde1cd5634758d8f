#!/bin/sh
# Builds the Modbus decoder fuzz target with clang's libFuzzer (the library and the platform layer
# compiled with coverage instrumentation, AddressSanitizer and UBSan) and, with "run [SECONDS]",
# fuzzes from the corpus kept in tests/modbus/corpus in a work folder, then merges the inputs that
# add coverage back into tests/modbus/corpus (crashes land in BUILD_DIR/artifacts).
#   tools/fuzz/build.sh [BUILD_DIR] [run [SECONDS]]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/fuzz}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g -O1"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFG_TESTS=OFF -DFG_BENCH=OFF -DFG_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target fuzz_decoders -j4
if [ "${2:-}" = run ]; then
  corpus=$root/tests/modbus/corpus
  mkdir -p "$build/artifacts" "$build/work-corpus"
  "$build/tools/fuzz_decoders" -max_total_time="${3:-600}" -max_len=600 -timeout=5 \
    -artifact_prefix="$build/artifacts/" "$build/work-corpus" "$corpus"
  "$build/tools/fuzz_decoders" -merge=1 -max_len=600 "$corpus" "$build/work-corpus"
fi
