#!/usr/bin/env bash
# Prints the benchmarks' figures; nothing here passes or fails on a number.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
program="$build/shell/morvendel"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "=== program size"
stat -c '%s bytes with debugging information (%n)' "$program"
strip -o "$work/morvendel" "$program"
stat -c '%s bytes stripped' "$work/morvendel"
size -A "$program" | awk '/^\.rodata|^\.text/ {printf "  %s %d bytes\n", $1, $2}'

echo "=== embedded file table"
"$build/context/embed/bench/file_table_bench" --benchmark_min_time=0.5 2>/dev/null

# The session bus starts services (the Secret Service among them) with this home, not the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME"

echo "=== start-up of the real program (Xvfb)"
xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- python3 scripts/bench_startup.py "$program"

echo "=== command round trip from the page (Xvfb, WebDriver)"
xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- python3 scripts/bench_round_trip.py "$program"

echo "=== weather overlay in the real program (Xvfb, WebDriver)"
xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- python3 scripts/bench_weather.py "$program"

if [ -x scripts/bench-web.sh ]; then
  ./scripts/bench-web.sh
fi
