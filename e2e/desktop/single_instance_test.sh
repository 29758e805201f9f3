#!/usr/bin/env bash
# A second start brings the running window forward and ends with code 0 without a window of its
# own; a killed instance's socket does not stop the next start; SIGTERM leaves like any exit.
source "$(dirname "$0")/window_life_lib.sh"

body() {
  start_tray_host
  "$program" >"$work/first.out" 2>"$work/first.err" &
  local first=$!
  wait_for_window viewable 60 || fail "the first start shows no window"
  wait_for_tray_item || fail "the tray icon never registered"

  # Keep-playing is on and a tray is there: closing only hides the window, and the program runs on.
  "$tools/x_window" close Morvendel
  wait_for_window unmapped 10 || fail "closing with keep-playing on did not hide the window"
  sleep 1
  kill -0 "$first" || fail "the program ended after a close with keep-playing on"

  local code=0
  timeout 30 "$program" >"$work/second.out" 2>"$work/second.err" || code=$?
  [ "$code" -eq 0 ] || fail "the second start ended with $code: $(cat "$work/second.err")"
  wait_for_window viewable 10 || fail "the second start did not bring the window back"
  [ "$(window_count)" -eq 1 ] || fail "there are $(window_count) windows"
  kill -0 "$first" || fail "the first start ended"

  # A killed instance leaves its socket behind; the next start runs all the same.
  kill -KILL "$first"
  wait "$first" || true
  [ -S "$XDG_RUNTIME_DIR/example.morvendel.play.sock" ] || fail "no stale socket to recover from"
  "$program" >"$work/third.out" 2>"$work/third.err" &
  local third=$!
  wait_for_window viewable 60 || fail "the start after a killed instance shows no window"
  code=0
  timeout 30 "$program" >/dev/null 2>&1 || code=$?
  [ "$code" -eq 0 ] || fail "a second start next to the recovered instance ended with $code"
  kill -0 "$third" || fail "the recovered instance ended when another start handed over"

  # SIGTERM is an exit request without a code: the program leaves the realm, then ends with 0.
  kill -TERM "$third"
  wait_for_end "$third" 10
  echo "SIGTERM: ended with $ended_code after $ended_ms ms"
  [ "$ended_code" = "0" ] || fail "SIGTERM: the program ended with $ended_code"
}
in_window_session body
echo "PASS"
