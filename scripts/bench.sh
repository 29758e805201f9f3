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

# The anchor: the same program with a one-line page in place of the client.
trivial_build=build/bench-trivial
mkdir -p "$trivial_build/page"
echo '<!DOCTYPE html><html lang="en"><body style="margin:0;background:#151a28;color:#e8dcc0;font:24px serif"><p>Morvendel</p></body></html>' \
  > "$trivial_build/page/index.html"
cmake -S . -B "$trivial_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVENDEL_RELEASE=OFF -DMORVENDEL_TEST_HOOKS=ON \
  -DMORVENDEL_WEB_DIST="$PWD/$trivial_build/page" >/dev/null
cmake --build "$trivial_build" -j"$(nproc)" --target morvendel >/dev/null
cc -O2 -o "$work/first_pixels" scripts/bench/first_pixels.c -lX11 -lXext

echo "=== start-up and memory of the real program beside a trivial page (Xvfb, fake realm)"
# MORVENDEL_BENCH_BASELINE=<program> adds another build of the client to the same runs.
programs=("client=$program" "trivial=$trivial_build/shell/morvendel")
if [ -n "${MORVENDEL_BENCH_BASELINE:-}" ]; then programs+=("baseline=$MORVENDEL_BENCH_BASELINE"); fi
coproc realm { cd e2e && exec npx tsx bench/desktopRealm.ts; }
read -r ready origin <&"${realm[0]}"
[ "$ready" = listening ] || { echo "the bench realm did not start"; exit 1; }
MORVENDEL_TEST_SITE_ORIGIN=$origin xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- \
  python3 scripts/bench_client.py "$work/first_pixels" "${programs[@]}"
eval "exec ${realm[1]}>&-"
wait "${realm_PID:-}" 2>/dev/null || true

echo "=== command round trip from the page (Xvfb, WebDriver)"
xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- python3 scripts/bench_round_trip.py "$program"

echo "=== weather overlay in the real program (Xvfb, WebDriver)"
xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- python3 scripts/bench_weather.py "$program"

echo "=== a line of one long run without blanks in the real program (Xvfb, WebDriver)"
xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- python3 scripts/bench_long_runs.py "$program"

if [ -x scripts/bench-web.sh ]; then
  ./scripts/bench-web.sh
fi
