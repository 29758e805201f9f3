#!/usr/bin/env bash
# A hidden window's page keeps running: once the window is hidden (closed in keep-playing
# mode), a 100 ms interval in the page goes on firing at about its rate, and a WebSocket to the
# web site stays open and goes on receiving a message every 100 ms.
source "$(dirname "$0")/window_life_lib.sh"

# The page may open sockets only to the web site: the site of this test is the ticker server,
# on a free port that no other program knows.
node "$(dirname "$0")/tools/ticker_server.mjs" >"$work/ticker" 2>&1 &
ticker=$!
trap 'status=$?; kill "$ticker" 2>/dev/null; (exit $status); remove_work' EXIT
wait_for_line "$work/ticker" "listening" 10 || fail "the ticker server did not start: $(cat "$work/ticker")"
site_port=$(awk '/^listening/ {print $2; exit}' "$work/ticker")
export MORVENDEL_TEST_SITE_ORIGIN="http://127.0.0.1:$site_port"

cat > "$work/probe.js" <<JS
const tickerUrl = "ws://127.0.0.1:$site_port/ticker";
JS
cat >> "$work/probe.js" <<'JS'
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const socket = new WebSocket(tickerUrl);
let received = 0;
socket.onmessage = () => received++;
await new Promise((resolve, reject) => {
  socket.onopen = resolve;
  socket.onerror = () => reject(new Error("the socket to the site did not open"));
});
console.log("PROBE waiting to be hidden");
for (let waited = 0; document.visibilityState !== "hidden"; waited += 50) {
  if (waited > 30000) return { error: "the page was never hidden" };
  await sleep(50);
}
let ticks = 0;
const started = performance.now();
const receivedBefore = received;
const interval = setInterval(() => ticks++, 100);
await sleep(5000);
clearInterval(interval);
return {
  ticks,
  messages: received - receivedBefore,
  socketOpen: socket.readyState === WebSocket.OPEN,
  seconds: (performance.now() - started) / 1000,
  visibility: document.visibilityState,
};
JS

body() {
  start_tray_host
  MORVENDEL_PROBE_SCRIPT="$work/probe.js" "$program" >"$work/out" 2>"$work/err" &
  local pid=$!
  wait_for_window viewable 60 || fail "no window"
  wait_for_tray_item || fail "the tray icon never registered"
  sleep 1  # the page has loaded and the probe waits
  "$tools/x_window" close Morvendel
  wait_for_window unmapped 10 || fail "closing with keep-playing on did not hide the window"
  wait_for_probe
  kill -KILL "$pid"
}
in_window_session body

probe=$(probe_result)
echo "hidden page: $probe"
json_check "$probe" 'p.get("visibility") == "hidden"' "the page was hidden throughout"
# Throttled, a hidden page's timers fire about once a second: 5 ticks instead of 50. Asking for
# 40 % of the full rate tells the two apart and leaves room for a machine that is busy.
json_check "$probe" 'p["ticks"] >= 0.4 * 10 * p["seconds"]' "the interval kept its rate while hidden"
json_check "$probe" 'p["socketOpen"]' "the WebSocket stayed open while hidden"
json_check "$probe" 'p["messages"] >= 0.4 * 10 * p["seconds"]' "the WebSocket kept receiving while hidden"
echo "PASS"
