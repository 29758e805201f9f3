#!/usr/bin/env bash
# A page that floods the program with calls of a megabyte each: every one is refused at once with
# the size text, a small call behind them is answered, and the program's memory stays near its
# usual size. Prints how long the flood and the small call took.
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
export here

calls=${MORVENDEL_FLOOD_CALLS:-1000}
cat > "$work/probe.js" <<JS
const ipc = window.__MORVENDEL_IPC__;
const megabyte = "x".repeat(1 << 20);
const started = performance.now();
const flood = [];
for (let i = 0; i < $calls; i++) {
  flood.push(ipc.invoke("game_write", { data: megabyte }).then((value) => ({ value }), (error) => ({ error })));
}
const asked = performance.now();
const loopMs = Math.round(asked - started);
const version = await ipc.invoke("plugin:app|version", {}).then((value) => ({ value }), (error) => ({ error }));
const versionMs = performance.now() - asked;
const answers = await Promise.all(flood);
const floodMs = Math.round(performance.now() - started);
// Near the limit the size is what the call takes as UTF-8, not how many characters it has.
const near = (data) => ipc.invoke("game_write", { data }).then(() => "answered", (error) => error);
const boundary = {
  under: await near("x".repeat(60000)),
  twoByteUnder: await near("\u00e9".repeat(30000)),
  twoByteOver: await near("\u00e9".repeat(33000)),
  over: await near("x".repeat(70000)),
};
// A long array is measured element by element up to the limit, not listed whole first.
const arrayStarted = performance.now();
const longArray = await near(new Array(4000000).fill(0));
const arrayMs = Math.round(performance.now() - arrayStarted);
return {
  boundary,
  longArray,
  arrayMs,
  refused: answers.filter((a) => a.error === "The call was refused: it is larger than the 65536 bytes that a call may take.").length,
  first: answers[0],
  version,
  versionMs: Math.round(versionMs),
  loopMs,
  floodMs,
};
JS

body() {
  # The page asks for its sign-in keys at start: an unlocked keyring answers at once.
  "$here/../../shell/tests/start_keyring.sh"
  MORVENDEL_PROBE_SCRIPT="$work/probe.js" "$program" >"$work/out" 2>"$work/err" &
  local pid=$!
  wait_for_line "$work/out" "MORVENDEL_PROBE" 150 || { kill -KILL "$pid"; fail "the page never reported: $(tail -c 2000 "$work/err")"; }
  grep VmHWM "/proc/$pid/status" > "$work/memory"
  kill -KILL "$pid"
}
in_desktop_session body

probe=$(probe_result)
[ -n "$probe" ] || fail "the probe failed: $(grep -m1 '^MORVENDEL_PROBE' "$work/out")"
peak_kb=$(awk '{print $2}' "$work/memory")
echo "flood of $calls calls of 1 MiB: $probe; the program's peak memory: $((peak_kb / 1024)) MiB"
json_check "$probe" "p['refused'] == $calls" "every call of a megabyte is refused for its size"
json_check "$probe" 'p["version"] == {"value": "1.6.19"}' "a small call behind the flood is answered"
too_large='The call was refused: it is larger than the 65536 bytes that a call may take.'
json_check "$probe" "p['boundary'] == {'under': 'Not connected to the game.', 'twoByteUnder': 'Not connected to the game.', 'twoByteOver': '$too_large', 'over': '$too_large'}" \
  "calls near the limit are measured in bytes"
json_check "$probe" "p['longArray'] == '$too_large'" "a call holding a long array is refused for its size"
# Without the bound the program held hundreds of megabytes of the flood (gigabytes at 10,000 calls).
[ "$peak_kb" -lt $((600 * 1024)) ] || fail "the program's memory peaked at $((peak_kb / 1024)) MiB"
echo "PASS"
