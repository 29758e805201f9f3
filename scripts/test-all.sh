#!/usr/bin/env bash
# Runs every test suite, goes on past a failing one, and ends with one pass/fail line.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
player_build=${2:-}
sanitize_build=${3:-}
failed=()

suite() {
  local name=$1
  shift
  echo "=== $name"
  if "$@"; then echo "=== $name: passed"; else echo "=== $name: FAILED"; failed+=("$name"); fi
}

suite "web client typecheck" bash -c "cd webclient && npm run --silent typecheck"
suite "web client units" bash -c "cd webclient && npm test --silent"
suite "native and desktop" ctest --test-dir "$build" --output-on-failure -j4 --timeout 300
if [ -n "$sanitize_build" ]; then
  suite "native under sanitizers" ./scripts/with-sanitizers.sh \
    ctest --test-dir "$sanitize_build" --output-on-failure -j4 --timeout 300
fi
if [ -n "$player_build" ]; then
  suite "player's build" e2e/release/player_build_test.sh "$player_build" "$build"
fi
if [ -f e2e/package.json ]; then
  suite "browser" bash -c "cd e2e && npm test --silent"
fi

if ((${#failed[@]})); then
  echo "TESTS FAILED: ${failed[*]}"
  exit 1
fi
echo "ALL TESTS PASSED"
