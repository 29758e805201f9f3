#!/usr/bin/env bash
# When the page's process ends (here: killed), the program says so and loads the page again, and
# the new page reaches the program's commands.
source "$(dirname "$0")/lib.sh"

cat > "$work/probe.js" <<'JS'
return { href: location.href, version: await window.__MORVENDEL_IPC__.invoke("plugin:app|version", {}) };
JS

body() {
  # The program's WebKitWebProcess, found among its descendants (the sandbox may stand between).
  web_process_of() {
    local parent=$1 child
    for child in $(pgrep -P "$parent"); do
      if [ "$(cat "/proc/$child/comm" 2>/dev/null)" = WebKitWebProces ]; then
        echo "$child"
        return 0
      fi
      web_process_of "$child" && return 0
    done
    return 1
  }
  probe_reported_twice() { [ "$(grep -c '^MORVENDEL_PROBE ' "$work/out")" -ge 2 ]; }

  MORVENDEL_PROBE_SCRIPT="$work/probe.js" "$program" >"$work/out" 2>"$work/err" &
  local pid=$!
  wait_for_probe
  local page
  page=$(web_process_of "$pid") || fail "no page process under the program"
  kill -KILL "$page"
  wait_for_line "$work/err" "The page's process" 30 || fail "nothing said the page's process ended: $(cat "$work/err")"
  # The new page's probe reports again; what it reported is checked below.
  wait_until 30 probe_reported_twice || true
  local new_page
  new_page=$(web_process_of "$pid") || fail "no new page process"
  [ "$new_page" != "$page" ] || fail "the page process was not replaced"
  kill -0 "$pid" || fail "the program ended with its page"
  kill -KILL "$pid"
}
in_desktop_session "body"

cat "$work/out" "$work/err"
grep '^MORVENDEL_PROBE ' "$work/out" | cut -d' ' -f2- | python3 -c '
import json, sys
pages = [json.loads(line) for line in sys.stdin]
sys.exit(0 if len(pages) == 2 and all(p["href"] == "morvendel://localhost/index.html" and p["version"] for p in pages) else 1)
' || fail "the page did not come back and reach the program's commands"
grep -q "^The page's process [a-z ]*; loading the page again.$" "$work/err" || fail "the message on standard error"
echo "PASS"
