# Shared by the tests of the window's life: the window as an X client sees it, the desktop's
# tray (tools/tray_host), and timing of the program's end.
source "$(dirname "$0")/lib.sh"

tools=${MORVENDEL_BUILD:?the build folder}/e2e/desktop/tools
export tools

# Writes the page's probe: the script on standard input, with `ipc` at hand, run once the client
# has started (it reports its own status then; the probe's report must come after it).
write_started_probe() {
  {
    cat <<'JS'
const ipc = window.__MORVENDEL_IPC__;
for (let waited = 0; !window.__MORVENDEL_TEST__; waited += 50) {
  if (waited > 30000) throw new Error("the client never started");
  await new Promise((resolve) => setTimeout(resolve, 50));
}
JS
    cat
  } >"$work/probe.js"
}

# Prints the state of the window titled Morvendel: "viewable", "iconic" (minimised), "unmapped"
# (hidden) or "missing".
window_state() {
  "$tools/x_window" state Morvendel | head -n1 | awk '{print ($1 == "missing") ? "missing" : $2}'
}

# How many top-level windows are titled Morvendel.
window_count() {
  "$tools/x_window" state Morvendel | grep -c -v '^missing' || true
}

# Whether the window is in `state`.
window_is() { [ "$(window_state)" = "$1" ]; }

# Waits until the window is in `state`, at most `seconds`.
wait_for_window() {
  wait_until "${2:-30}" window_is "$1"
}

# Waits at most `seconds` for process `pid`, a child of this shell, to end. Sets `ended_code`
# (its exit code, or "running") and `ended_ms` (how long the wait took). Not in a subshell: only
# the parent shell can wait for its child.
wait_for_end() {
  local pid=$1 seconds=$2 started
  started=$(date +%s%N)
  ended_code=running
  for _ in $(seq $((seconds * 100))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      ended_code=0
      wait "$pid" || ended_code=$?
      break
    fi
    sleep 0.01
  done
  ended_ms=$(( ($(date +%s%N) - started) / 1000000 ))
}

# Starts the test's tray host as the coprocess HOST, so that a close in keep-playing mode hides
# the window; waits until it serves.
start_tray_host() {
  coproc HOST { "$tools/tray_host"; }
  local ready=""
  read -r -t 10 ready <&"${HOST[0]}" || true
  [ "$ready" = '"ready"' ] || fail "the tray host did not start: $ready"
}

# Whether the program's tray icon has registered with the tray host.
tray_item_registered() { [ "$(tray item)" != "null" ]; }

# Waits until the program's tray icon has registered with the tray host, at most 10 s.
wait_for_tray_item() {
  wait_until 10 tray_item_registered
}

# Waits until the tray item's properties satisfy a Python expression over `p`, at most 10 s: the
# host reads them over the bus, so an update the program has just made may not have arrived yet.
tray_props_hold() {
  local props
  props=$(tray props) || return 1
  echo "$props" | python3 -c "import json,sys; p=json.load(sys.stdin); sys.exit(0 if ($1) else 1)"
}
wait_for_tray_props() {
  local expression=$1 message=$2
  wait_until 10 tray_props_hold "$expression" || fail "$message: $(tray props)"
}

# Sends one command to the tray host (a coprocess named HOST) and prints its answer.
tray() {
  echo "$*" >&"${HOST[1]}"
  local answer
  read -r -t 10 answer <&"${HOST[0]}" || { echo "no answer from the tray host to: $*" >&2; return 1; }
  echo "$answer"
}

# Runs a test body with the helpers above under its own X server and session bus.
in_window_session() {
  local body=$1
  export program work
  xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- \
    bash -euo pipefail -c "$(declare -f "$body" "${session_helpers[@]}" window_state window_is window_count wait_for_window \
      wait_for_end start_tray_host tray_item_registered wait_for_tray_item tray_props_hold wait_for_tray_props tray); $body"
}
