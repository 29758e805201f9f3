#!/usr/bin/env bash
# A hidden window's page keeps running: once the window is hidden (closed in keep-playing
# mode), a 100 ms interval in the page goes on firing at about its rate.
source "$(dirname "$0")/window_life_lib.sh"

cat > "$work/probe.js" <<'JS'
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
console.log("PROBE waiting to be hidden");
for (let waited = 0; document.visibilityState !== "hidden"; waited += 50) {
  if (waited > 30000) return { error: "the page was never hidden" };
  await sleep(50);
}
let ticks = 0;
const started = performance.now();
const interval = setInterval(() => ticks++, 100);
await sleep(5000);
clearInterval(interval);
return { ticks, seconds: (performance.now() - started) / 1000, visibility: document.visibilityState };
JS

body() {
  MORVENDEL_PROBE_SCRIPT="$work/probe.js" "$program" >"$work/out" 2>"$work/err" &
  local pid=$!
  wait_for_window viewable 60 || fail "no window"
  sleep 1  # the page has loaded and the probe waits
  "$tools/x_window" close Morvendel
  wait_for_window unmapped 10 || fail "closing with keep-playing on did not hide the window"
  wait_for_line "$work/out" "MORVENDEL_PROBE" 60 || fail "the page never reported: $(cat "$work/out" "$work/err")"
  kill -KILL "$pid"
}
in_window_session body

probe=$(grep -m1 '^MORVENDEL_PROBE ' "$work/out" | cut -d' ' -f2-)
echo "hidden page: $probe"
json_check "$probe" 'p.get("visibility") == "hidden"' "the page was hidden throughout"
# Throttled, a hidden page's timers fire about once a second: 5 ticks instead of 50.
json_check "$probe" 'p["ticks"] >= 0.7 * 10 * p["seconds"]' "the interval kept its rate while hidden"
echo "PASS"
