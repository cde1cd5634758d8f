#!/usr/bin/env bash
# Runs the whole test suite repeatedly on a loaded machine: one CPU hog per core and twice as many
# test jobs as cores, the way CI meets a machine busy with other work. Stops at the first failing run.
#
#   scripts/stress-test.sh [RUNS] [-- CTEST-ARGS...]     (RUNS defaults to 5)
#
# Builds the sanitized test build first, as scripts/test.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
shift $(($# > 0 ? 1 : 0))
[ "${1:-}" = "--" ] && shift

scripts/install-deps.sh
if ! command -v stress-ng >/dev/null; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get install -y -qq --no-install-recommends stress-ng
fi
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFG_SANITIZE=ON -DFG_SHARED_LIBS=ON >/dev/null
cmake --build "$build"

cores=$(nproc)
stress-ng --cpu "$cores" --cpu-method matrixprod --quiet &
hog=$!
trap 'kill "$hog" 2>/dev/null; wait "$hog" 2>/dev/null || true' EXIT

log=$build/stress-logs
mkdir -p "$log"
for ((run = 1; run <= runs; run++)); do
  start=$(date +%s)
  if ctest --test-dir "$build" -j $((2 * cores)) --output-on-failure "$@" >"$log/run-$run.log" 2>&1; then
    status=passed
  else
    status=FAILED
  fi
  summary=$(grep -E '^[0-9]+% tests passed' "$log/run-$run.log" || echo "no summary")
  echo "run $run/$runs: $status in $(($(date +%s) - start)) s: $summary (log: $log/run-$run.log)"
  if [ "$status" = FAILED ]; then
    sed -n '/The following tests FAILED/,$p' "$log/run-$run.log"
    exit 1
  fi
done
echo "all $runs runs passed under load ($cores CPU hogs, $((2 * cores)) test jobs)"
