#!/usr/bin/env bash
# check-node.sh against stand-ins for node that report a version: too old, old enough, none,
# and one that says nothing readable.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../check-node.sh"
bash=$(command -v bash)
cat_tool=$(command -v cat)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect <exit code> <message pattern or ""> <what node --version prints, or "none">
expect() {
  local want=$1 pattern=$2 version=$3 bin="$work/bin-$RANDOM$RANDOM"
  mkdir -p "$bin"
  ln -s "$cat_tool" "$bin/cat"
  if [ "$version" != none ]; then printf '#!%s\necho "%s"\n' "$bash" "$version" >"$bin/node" && chmod +x "$bin/node"; fi
  local code=0 said
  said=$(PATH="$bin" "$bash" "$check" 2>&1) || code=$?
  if [ "$code" -ne "$want" ] || { [ -n "$pattern" ] && ! grep -qE -- "$pattern" <<<"$said"; } ||
     { [ -z "$pattern" ] && [ -n "$said" ]; }; then
    echo "FAIL: node $version: exit $code (wanted $want), said: $said"
    failures=$((failures + 1))
  fi
}

expect 1 "Node.js v18.19.0 .* is too old: the web client needs 20.19 or later" v18.19.0
expect 1 "Debian 12's own nodejs package is 18" v18.19.0
expect 1 "is too old" v20.18.3
expect 1 "is too old" v8.99.0
expect 0 "" v20.19.0
expect 0 "" v22.1.0
expect 0 "" v100.0.0
expect 1 "Node.js is not installed" none
expect 1 "Cannot tell the version" "not a version"

((failures == 0)) && echo "PASS"
exit $((failures > 0))
