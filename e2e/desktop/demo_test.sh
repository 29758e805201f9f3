#!/usr/bin/env bash
# `make demo`: scripts/demo.sh starts the fake realm on a free port and the test build of the
# program with that site; the page plays the scene's opening (its first story line and the
# account prompt), and ending the program ends the realm too.
source "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
export root

cat > "$work/probe.js" <<'JS'
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
for (let waited = 0; waited < 20000; waited += 100) {
  const state = window.__MORVENDEL_TEST__?.store.getState();
  if (state?.dialog?.type) return { dialog: state.dialog, messages: state.messages };
  await sleep(100);
}
return { error: "no prompt came" };
JS

body() {
  MORVENDEL_PROBE_SCRIPT="$work/probe.js" "$root/scripts/demo.sh" "$program" >"$work/out" 2>&1 &
  local demo=$!
  wait_for_probe
  local probe
  probe=$(probe_result)
  echo "demo: $probe"
  echo "$probe" | python3 -c '
import json, sys
p = json.load(sys.stdin)
assert p.get("dialog") == {"type": "string", "data": "What is the name of your account?"}, p
assert p["messages"][0].startswith("Welcome to Morvendel."), p
' || fail "the demo did not open with its scene"
  local realm
  realm=$(pgrep -P "$demo" -f "^node --import tsx realm/demo[.]ts" | head -n1)
  [ -n "$realm" ] || fail "no fake realm is running"
  pkill -TERM -P "$demo" -f "$program" || fail "no program to end"
  demo_ended() { ! kill -0 "$demo" 2>/dev/null; }
  wait_until 10 demo_ended || fail "the demo did not end with its program"
  ! kill -0 "$realm" 2>/dev/null || fail "the fake realm outlived the demo"
}
in_desktop_session body
echo "PASS"
