#!/usr/bin/env bash
# Prints the benchmarks' figures; nothing here passes or fails on a number.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
program="$build/shell/morvendel"

echo "=== program size"
stat -c '%s bytes (%n)' "$program"
size -A "$program" | awk '/^\.rodata|^\.text/ {printf "  %s %d bytes\n", $1, $2}'

echo "=== embedded file table"
"$build/context/embed/bench/file_table_bench" --benchmark_min_time=0.5 2>/dev/null | grep -E '^(BM_|Benchmark|-)' || true

echo "=== start-up of the real program (Xvfb)"
xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- python3 scripts/bench_startup.py "$program"

echo "=== command round trip from the page (Xvfb, WebDriver)"
xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- python3 scripts/bench_round_trip.py "$program"

if [ -x scripts/bench-web.sh ]; then
  ./scripts/bench-web.sh
fi
