#!/usr/bin/env bash
# The real program: the page's calls travel through the injected script and WebKit's message
# handler to the framework and back; refusals arrive as the framework's texts.
source "$(dirname "$0")/lib.sh"

cat > "$work/probe.js" <<'JS'
const ipc = window.__MORVENDEL_IPC__;
const outcome = (promise) =>
  promise.then((value) => ({ value }), (error) => ({ error, kind: typeof error }));
return {
  version: await outcome(ipc.invoke("plugin:app|version", {})),
  unknown: await outcome(ipc.invoke("no_such_command", {})),
  notPermitted: await outcome(ipc.invoke("plugin:window|close", {})),
  outOfScope: await outcome(ipc.invoke("plugin:opener|open_url", { url: "file:///etc/passwd" })),
  badArgs: await outcome(ipc.invoke("plugin:opener|open_url", {})),
  listen: await outcome(ipc.invoke("plugin:event|listen", { event: "morvendel-leaving" })),
  href: location.href,
};
JS

body() {
  MORVENDEL_PROBE_SCRIPT="$work/probe.js" "$program" >"$work/out" 2>"$work/err" &
  local pid=$!
  wait_for_line "$work/out" "MORVENDEL_PROBE" 60 || { cat "$work/out" "$work/err"; fail "the page never reported"; }
  kill -KILL "$pid"
}
in_desktop_session body

grep -m1 '^MORVENDEL_PROBE' "$work/out"
probe=$(grep -m1 '^MORVENDEL_PROBE ' "$work/out" | cut -d' ' -f2-)
[ -n "$probe" ] || fail "the probe failed: $(grep -m1 '^MORVENDEL_PROBE' "$work/out")"
check() { echo "$probe" | python3 -c "import json,sys; p=json.load(sys.stdin); sys.exit(0 if ($1) else 1)" || fail "$2: $probe"; }
check 'p["href"] == "morvendel://localhost/index.html"' "the page is at the application's origin"
check 'p["version"] == {"value": "1.6.19"}' "plugin:app|version answers the application's version"
check 'p["unknown"] == {"error": "Command no_such_command not found", "kind": "string"}' "an unknown name is not found"
check 'p["notPermitted"] == {"error": "Command plugin:window|close not allowed by the permission list", "kind": "string"}' \
  "window|close is refused by the permission list"
check 'p["outOfScope"] == {"error": "URL not allowed by the link opener'"'"'s scope: file:///etc/passwd", "kind": "string"}' \
  "the opener refuses a file URL"
check 'p["badArgs"]["error"] == "invalid args `url` for command `open_url`: command open_url missing required key url"' \
  "a missing argument gets the invalid-args text"
check 'isinstance(p["listen"].get("value"), int)' "listening answers a listener id"
echo "PASS"
