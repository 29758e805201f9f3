# Shared by the desktop end-to-end tests: a private home, display and session bus per test.
# Usage: source lib.sh; then run the test body with `in_desktop_session <function>`.
set -euo pipefail

program=${MORVENDEL_PROGRAM:?the program under test}
work=$(mktemp -d)
# WebKit's helper processes of a killed program may still be writing their caches for a moment.
remove_work() {
  local status=$?
  for _ in 1 2 3 4 5; do rm -rf "$work" 2>/dev/null && break; sleep 0.2; done
  exit "$status"
}
trap remove_work EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs a command every tenth of a second until it succeeds, at most `seconds`.
wait_until() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Waits until `file` contains `pattern`, at most `seconds`.
wait_for_line() {
  local file=$1 pattern=$2 seconds=${3:-30}
  wait_until "$seconds" grep -qs -- "$pattern" "$file"
}

# Waits until the page's probe (MORVENDEL_PROBE_SCRIPT) has reported in $work/out, at most
# `seconds` (60 unless given); fails with what the program wrote when it never does.
wait_for_probe() {
  wait_for_line "$work/out" "MORVENDEL_PROBE" "${1:-60}" ||
    fail "the page never reported: $(cat "$work/out" "$work/err" 2>/dev/null)"
}

# The JSON of the probe's first report; empty when the probe failed.
probe_result() {
  grep -m1 '^MORVENDEL_PROBE ' "$work/out" | cut -d' ' -f2- || true
}

# Runs the WebDriver test `script` (next to the tests, in `here`) on the program and the work
# folder, then `args`; when it fails, shows the driver's log and fails.
run_driver_test() {
  local script=$1
  shift
  python3 "${here:?the folder of the tests}/$script" "$program" "$work" "$@" || { cat "$work/driver.log" >&2; exit 1; }
}

# Checks a JSON text with a Python expression over `p`.
json_check() {
  local json=$1 expression=$2 message=$3
  echo "$json" | python3 -c "import json,sys; p=json.load(sys.stdin); sys.exit(0 if ($expression) else 1)" ||
    fail "$message: $json"
}

# Runs a shell function of the test under its own X server and session bus.
# The helpers a session's body may call; the sessions pass them on as text.
session_helpers=(wait_until wait_for_line wait_for_probe probe_result json_check run_driver_test fail)

in_desktop_session() {
  local body=$1
  export program work
  # xvfb-run is a POSIX shell script, which drops exported bash functions: pass them as text.
  xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- \
    bash -euo pipefail -c "$(declare -f "$body" "${session_helpers[@]}"); $body"
}
