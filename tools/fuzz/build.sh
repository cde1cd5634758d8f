#!/bin/sh
# Builds the libFuzzer targets with clang (Debian 12's clang 14 will do): the libraries and the
# platform layer are compiled with coverage instrumentation, AddressSanitizer and UBSan.
#   tools/fuzz/build.sh [BUILD_DIR]                          build every target
#   tools/fuzz/build.sh [BUILD_DIR] seeds                    write the seeds into the corpora
#   tools/fuzz/build.sh [BUILD_DIR] run TARGET [SECONDS]     fuzz one target (600 s by default)
#   tools/fuzz/build.sh [BUILD_DIR] merge TARGET             add what a run found that covers more
# A run fuzzes in a work folder (BUILD_DIR/work-TARGET) from the target's corpus; an input that
# crashes, leaks or hangs lands in BUILD_DIR/artifacts. See tools/fuzz/README.md.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/fuzz}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
targets="fuzz_decoders fuzz_plot_files fuzz_text_form fuzz_ini fuzz_shell_readers fuzz_export_options fuzz_xls_model"

# The corpus folder (in the source tree) and the longest input of each target.
corpus() {
  case "$1" in
    fuzz_decoders) echo "$root/tests/modbus/corpus 600" ;;
    fuzz_plot_files) echo "$root/tests/charting/plot/corpus 32768" ;;
    fuzz_text_form) echo "$root/tests/platform/classes/corpus 65536" ;;
    fuzz_ini) echo "$root/tests/platform/system/corpus 8192" ;;
    fuzz_shell_readers) echo "$root/tests/platform/shellns/corpus 8192" ;;
    fuzz_export_options) echo "$root/tests/export/core/corpus 16384" ;;
    fuzz_xls_model) echo "$root/tests/export/biff/corpus 65536" ;;
    *) echo "unknown fuzz target $1; one of: $targets" >&2; exit 2 ;;
  esac
}

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g -O1"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFG_TESTS=OFF -DFG_BENCH=OFF -DFG_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" --target $targets -j"${FG_FUZZ_JOBS:-3}"

case "${2:-}" in
  seeds)
    for target in fuzz_plot_files fuzz_text_form fuzz_ini fuzz_shell_readers fuzz_export_options; do
      set -- $(corpus $target)
      FG_FUZZ_WRITE_SEEDS=$1 "$build/tools/$target"
    done ;;
  run)
    target=${3:?name the target to run}
    set -- $(corpus "$target") "${4:-600}"
    mkdir -p "$build/artifacts" "$build/work-$target"
    "$build/tools/$target" -max_total_time="$3" -max_len="$2" -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$build/artifacts/$target-" "$build/work-$target" "$1" ;;
  merge)
    target=${3:?name the target to merge}
    set -- $(corpus "$target")
    "$build/tools/$target" -merge=1 -max_len="$2" "$1" "$build/work-$target" ;;
  "") ;;
  *) echo "unknown command $2: seeds, run or merge" >&2; exit 2 ;;
esac
