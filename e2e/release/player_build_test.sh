#!/usr/bin/env bash
# The program players get answers to no test hook: neither its executable nor the web client
# files it embeds carry a hook's name or the development address. The names are gathered from
# the sources (every MORVENDEL_ variable the program reads is a test hook, as is every
# window.__MORVENDEL_TEST…__ of the page), and each one must be found in the test build, so a
# renamed or moved hook cannot slip past this check unseen.
# Usage: player_build_test.sh <player build folder> <test build folder>
set -euo pipefail
cd "$(dirname "$0")/../.."
player=${1:?the player build folder}
test_build=${2:?the test build folder}

# The folder of web client files that a build embeds.
embedded_dist() {
  sed -n 's/^MORVENDEL_WEB_DIST:[A-Z]*=//p' "$1/CMakeCache.txt"
}

mapfile -t program_hooks < <(grep -rhoE 'getenv\("MORVENDEL_[A-Z0-9_]+"\)' framework shell context |
  sed -E 's/getenv\("(.*)"\)/\1/' | sort -u)
mapfile -t page_hooks < <(grep -rhoE '__MORVENDEL_TEST[A-Z0-9_]*__' webclient/src framework | sort -u)
dev_address=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["devAddress"])' context/deployment.json)
dev_host=$(python3 -c 'import sys,urllib.parse; print(urllib.parse.urlsplit(sys.argv[1]).netloc)' "$dev_address")

((${#program_hooks[@]} >= 4)) || { echo "FAIL: found only ${#program_hooks[@]} program hooks in the sources"; exit 1; }
((${#page_hooks[@]} >= 2)) || { echo "FAIL: found only ${#page_hooks[@]} page hooks in the sources"; exit 1; }

failures=0
# expect <present|absent> <what> <text> <files...>
expect() {
  local want=$1 what=$2 text=$3
  shift 3
  if grep -rqaF -- "$text" "$@"; then found=present; else found=absent; fi
  if [ "$found" != "$want" ]; then
    echo "FAIL: $what: \"$text\" is $found in $*"
    failures=$((failures + 1))
  fi
}

for build_and_want in "$test_build:present" "$player:absent"; do
  build=${build_and_want%:*}
  want=${build_and_want##*:}
  program="$build/shell/morvendel"
  dist=$(embedded_dist "$build")
  [ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }
  [ -f "$dist/index.html" ] || { echo "FAIL: no web client at $dist"; exit 1; }
  for hook in "${program_hooks[@]}"; do expect "$want" "$build's program" "$hook" "$program"; done
  for hook in "${page_hooks[@]}"; do expect "$want" "$build's page" "$hook" "$dist"; done
  expect "$want" "$build's program (development address)" "$dev_host" "$program"
done

if ((failures)); then exit 1; fi
echo "PASS: the player's build carries none of ${#program_hooks[@]} program hooks, ${#page_hooks[@]} page hooks and the development address ($dev_host)"
