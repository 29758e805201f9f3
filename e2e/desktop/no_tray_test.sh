#!/usr/bin/env bash
# Without a tray host the program says so once on standard error and works on without a tray:
# the window opens and the tray commands answer null. A close in keep-playing mode minimises the
# window (hidden, nothing could bring it back) and a second start brings it back. A tray host
# that appears later gets the tray: from then on a close hides the window and the tray's Show
# brings it back.
source "$(dirname "$0")/window_life_lib.sh"

write_started_probe <<'JS'
return {
  keepPlaying: await ipc.invoke("keep_playing_set", { on: true }),
  status: await ipc.invoke("tray_status", { name: "Aria" }),
};
JS

body() {
  "$tools/x_window" manage >"$work/wm" 2>&1 &
  wait_for_line "$work/wm" "managing" 10 || fail "the window manager's stand-in did not start"
  MORVENDEL_PROBE_SCRIPT="$work/probe.js" "$program" >"$work/out" 2>"$work/err" &
  local pid=$!
  wait_for_window viewable 60 || fail "no window"
  wait_for_probe
  grep -q '^MORVENDEL_PROBE ' "$work/out" || fail "the probe failed: $(grep MORVENDEL_PROBE "$work/out")"
  json_check "$(probe_result)" \
    'p == {"keepPlaying": None, "status": None}' "the tray commands answer null"
  local reports
  reports=$(grep -c '^No tray icon: ' "$work/err" || true)
  [ "$reports" -eq 1 ] || fail "expected one 'No tray icon: ' line, got $reports: $(cat "$work/err")"
  grep '^No tray icon: ' "$work/err"

  "$tools/x_window" close Morvendel
  wait_for_window iconic 10 || fail "closing with keep-playing on and no tray did not minimise the window: $(window_state)"
  local code=0
  timeout 30 "$program" >/dev/null 2>&1 || code=$?
  [ "$code" -eq 0 ] || fail "the second start ended with $code"
  wait_for_window viewable 10 || fail "the second start did not bring the window back"
  kill -0 "$pid" || fail "the program ended"

  # A tray host appears: the program's icon registers with it, with the status the page reported.
  start_tray_host
  wait_for_tray_item || fail "the tray icon never registered with the late tray host"
  wait_for_tray_props 'p["Status"] == "Active" and p["Title"] == "Morvendel \u2014 Aria \u00b7 in the realm"' \
    "the late tray shows keep-playing and the last status"

  "$tools/x_window" close Morvendel
  wait_for_window unmapped 10 || fail "with a tray host, closing did not hide the window: $(window_state)"
  json_check "$(tray 'click Show Morvendel')" '"clicked" in p' "choosing Show"
  wait_for_window viewable 10 || fail "Show Morvendel did not bring the window back"
  kill -0 "$pid" || fail "the program ended"
  kill -KILL "$pid"
}
in_window_session body
echo "PASS"
