#!/usr/bin/env bash
# Builds the program as a release and starts it in the user's data folder, where its database
# db.mdb lives (made from the project's schema on first start, kept between runs). When the
# machine has no serial port, or with --simulator, the gauge simulator is started on a
# pseudo-terminal and offered in the program's port list: pick it and click "online".
#
#   scripts/run.sh [--simulator] [SIMULATOR-OPTIONS...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
simulator=auto
if [ "${1:-}" = "--simulator" ]; then
  simulator=yes
  shift
fi

"$root/scripts/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFG_TESTS=OFF -DFG_BENCH=OFF >/dev/null
cmake --build "$build" --target forcegauge gauge-sim

data="${XDG_DATA_HOME:-$HOME/.local/share}/forcegauge"
mkdir -p "$data"
if [ ! -e "$data/db.mdb" ]; then
  sqlite3 "$data/db.mdb" <"$root/resources/db/schema.sql"
fi

# A serial port with hardware behind it, as the program's port list counts them (a legacy UART
# slot without a chip reports type 0).
has_serial_port() {
  local tty type
  for tty in /sys/class/tty/*; do
    [ -e "$tty/device" ] || continue
    type="$(cat "$tty/type" 2>/dev/null || true)"
    [ "${type:-1}" != 0 ] && return 0
  done
  return 1
}

if [ "$simulator" = auto ]; then
  if has_serial_port; then simulator=no; else simulator=yes; fi
fi

if [ "$simulator" = yes ]; then
  announced="$(mktemp)"
  "$build/tools/gauge-sim" --pty "$@" >"$announced" &
  simulator_pid=$!
  trap 'kill "$simulator_pid" 2>/dev/null || true; rm -f "$announced"' EXIT
  # The simulator prints its port once it listens; give a busy machine time.
  for _ in $(seq 300); do
    [ -s "$announced" ] && break
    kill -0 "$simulator_pid" 2>/dev/null || { echo "run.sh: the gauge simulator did not start" >&2; exit 1; }
    sleep 0.1
  done
  port="$(head -n 1 "$announced")"
  [ -n "$port" ] || { echo "run.sh: the gauge simulator announced no port" >&2; exit 1; }
  echo "run.sh: the gauge simulator listens on $port (pick it in the port list)"
  export FG_SERIAL_PORTS="${FG_SERIAL_PORTS:+$FG_SERIAL_PORTS:}$port"
fi

cd "$data"
"$build/app/forcegauge"
