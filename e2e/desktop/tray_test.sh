#!/usr/bin/env bash
# The tray as a desktop sees it over D-Bus: its icon and menu, the status the page reports,
# "Show Morvendel" bringing a hidden window back, and "Quit" leaving the realm through the page.
# The tray host is slow to say that it serves: the program starts and serves its page meanwhile,
# and builds the tray once the host has answered.
source "$(dirname "$0")/window_life_lib.sh"

# The page reports a character. When it hears that the program is leaving, it leaves a mark
# that outlasts the program (keep-playing off writes the keep-playing file) and answers.
write_started_probe <<'JS'
await ipc.invoke("plugin:event|listen", { event: "morvendel-leaving" });
ipc.listen("morvendel-leaving", () => {
  ipc.invoke("keep_playing_set", { on: false });
  ipc.invoke("leaving_done", {});
});
return { status: await ipc.invoke("tray_status", { name: "  Aria  " }) };
JS

body() {
  coproc HOST { "$tools/tray_host" hold; }
  local ready=""
  read -r -t 10 ready <&"${HOST[0]}" || true
  [ "$ready" = '"ready"' ] || fail "the tray host did not start: $ready"
  MORVENDEL_PROBE_SCRIPT="$work/probe.js" "$program" >"$work/out" 2>"$work/err" &
  local pid=$!
  wait_for_window viewable 60 || fail "no window"
  # The page's commands are answered on the main thread while the program's question waits.
  wait_for_probe
  grep -q '^MORVENDEL_PROBE {"status":null}' "$work/out" || fail "tray_status: $(grep MORVENDEL_PROBE "$work/out")"
  json_check "$(tray held)" 'p["held"] == 1' "the program's question to the tray host"
  [ "$(tray item)" = "null" ] || fail "the tray icon registered before the host answered"
  ! grep -q "No tray icon" "$work/err" || fail "the program gave up on the tray host: $(cat "$work/err")"
  json_check "$(tray answer)" 'p["answered"] == 1' "the host's answer"
  wait_for_tray_item || fail "the tray icon never registered"

  local props menu
  props=$(tray props)
  echo "props: $props"
  json_check "$props" 'p["Id"] == "morvendel" and p["Status"] == "Active"' "the icon's id and visibility"
  wait_for_tray_props 'p["Title"] == "Morvendel \u2014 Aria \u00b7 in the realm"' "the tooltip follows the status"
  menu=$(tray menu)
  echo "menu: $menu"
  json_check "$menu" '[(e["label"], e["enabled"], e["type"]) for e in p] == [
      ("Show Morvendel", True, "standard"), ("Aria \u00b7 in the realm", False, "standard"),
      ("", True, "separator"), ("Quit Morvendel (leaves the realm)", True, "standard")]' "the menu"
  # The in-realm picture, as the host reads it from the icon theme path.
  local icon="$(echo "$props" | python3 -c 'import json,sys; p=json.load(sys.stdin); print(p["IconThemePath"] + "/" + p["IconName"] + ".png")')"
  [ -f "$icon" ] || fail "no icon file at $icon"
  [ "$(convert "$icon" -format '%[pixel:p{50,50}]' info:)" = "srgba(64,200,96,1)" ] || fail "the icon has no green dot"

  "$tools/x_window" close Morvendel
  wait_for_window unmapped 10 || fail "closing with keep-playing on did not hide the window"
  json_check "$(tray props)" 'p["Status"] == "Active"' "the tray icon stays while the window is hidden"
  tray 'click Aria · in the realm' >/dev/null
  sleep 0.3
  [ "$(window_state)" = "unmapped" ] || fail "the status line brought the window back"
  json_check "$(tray 'click Show Morvendel')" '"clicked" in p' "choosing Show"
  wait_for_window viewable 10 || fail "Show Morvendel did not bring the window back"

  json_check "$(tray 'click Quit Morvendel (leaves the realm)')" '"clicked" in p' "choosing Quit"
  wait_for_end "$pid" 10
  echo "Quit: ended with $ended_code after $ended_ms ms"
  [ "$ended_code" = "0" ] || fail "Quit: the program ended with $ended_code"
  [ "$(cat "$XDG_CONFIG_HOME/example.morvendel.play/keep-playing" 2>/dev/null)" = "0" ] ||
    fail "the page never heard morvendel-leaving"
  ! grep -q "No tray icon" "$work/err" || fail "$(cat "$work/err")"
}
in_window_session body
echo "PASS"
