#!/usr/bin/env bash
# `make demo`: the test build of the program against the fake realm on this machine, which plays
# a short scene (e2e/realm/scenes/<scene>.ts, firstSteps by default). The program runs with a
# private profile of its own, beside any other copy of it, and keep-playing off, so that closing
# its window ends the demo.
# Usage: demo.sh <test build program> [scene]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:?the test build of the program}
scene=${2:-firstSteps}

work=$(mktemp -d)
realm=""
finish() {
  local status=$?
  if [ -n "$realm" ]; then
    kill "$realm" 2>/dev/null
    wait "$realm" 2>/dev/null
  fi
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT INT TERM

(cd e2e && exec node --import tsx realm/demo.ts "$scene") >"$work/realm.log" 2>&1 &
realm=$!
for _ in $(seq 300); do
  grep -q '^listening ' "$work/realm.log" && break
  kill -0 "$realm" 2>/dev/null || { cat "$work/realm.log" >&2; exit 1; }
  sleep 0.1
done
origin=$(sed -n 's/^listening //p' "$work/realm.log")
[ -n "$origin" ] || { echo "the fake realm did not start: $(cat "$work/realm.log")" >&2; exit 1; }
echo "The fake realm plays \"$(sed -n 's/^scene: //p' "$work/realm.log")\" at $origin"

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run"
identifier=$(python3 -c 'import json; print(json.load(open("context/deployment.json"))["appIdentifier"])')
mkdir -p "$XDG_CONFIG_HOME/$identifier" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
printf 0 >"$XDG_CONFIG_HOME/$identifier/keep-playing"
MORVENDEL_TEST_SITE_ORIGIN="$origin" "$program"
