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
  wait_for_probe
  kill -KILL "$pid"
}
in_desktop_session body

grep -m1 '^MORVENDEL_PROBE' "$work/out"
probe=$(probe_result)
[ -n "$probe" ] || fail "the probe failed: $(grep -m1 '^MORVENDEL_PROBE' "$work/out")"
json_check "$probe" 'p["href"] == "morvendel://localhost/index.html"' "the page is at the application's origin"
json_check "$probe" 'p["version"] == {"value": "1.6.19"}' "plugin:app|version answers the application's version"
json_check "$probe" 'p["unknown"] == {"error": "Command no_such_command not found", "kind": "string"}' "an unknown name is not found"
json_check "$probe" 'p["notPermitted"] == {"error": "Command plugin:window|close not allowed by the permission list", "kind": "string"}' \
  "window|close is refused by the permission list"
json_check "$probe" 'p["outOfScope"] == {"error": "URL not allowed by the link opener'"'"'s scope: file:///etc/passwd", "kind": "string"}' \
  "the opener refuses a file URL"
json_check "$probe" 'p["badArgs"]["error"] == "invalid args `url` for command `open_url`: command open_url missing required key url"' \
  "a missing argument gets the invalid-args text"
json_check "$probe" 'isinstance(p["listen"].get("value"), int)' "listening answers a listener id"
echo "PASS"
