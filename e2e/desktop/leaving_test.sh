#!/usr/bin/env bash
# With keep-playing off, closing the window leaves the realm: the page hears morvendel-leaving,
# the window stays, and the program ends with code 0 at the page's answer or after 1.5 s at most.
source "$(dirname "$0")/window_life_lib.sh"

# The page turns keep-playing off. When it hears that the program is leaving, it turns it on
# again, which writes the keep-playing file: a mark that outlasts the program. It never answers.
cat > "$work/probe.js" <<'JS'
const ipc = window.__MORVENDEL_IPC__;
await ipc.invoke("plugin:event|listen", { event: "morvendel-leaving" });
ipc.listen("morvendel-leaving", () => ipc.invoke("keep_playing_set", { on: true }));
return { keepPlaying: await ipc.invoke("keep_playing_set", { on: false }) };
JS

body() {
  MORVENDEL_PROBE_SCRIPT="$work/probe.js" "$program" >"$work/out" 2>"$work/err" &
  local pid=$!
  wait_for_probe
  grep -q '^MORVENDEL_PROBE {"keepPlaying":null}' "$work/out" || fail "keep_playing_set: $(grep MORVENDEL_PROBE "$work/out")"
  local file="$XDG_CONFIG_HOME/example.morvendel.play/keep-playing"
  [ "$(cat "$file")" = "0" ] || fail "keep-playing off was not written"
  wait_for_window viewable 10 || fail "no window"

  "$tools/x_window" close Morvendel
  wait_for_end "$pid" 10
  echo "close with keep-playing off: ended with $ended_code after $ended_ms ms"
  [ "$ended_code" = "0" ] || fail "the program ended with $ended_code"
  # 1.5 s of waiting for the page, and room for a slow machine to get there.
  [ "$ended_ms" -lt 3000 ] || fail "the program took $ended_ms ms to end"
  [ "$(cat "$file")" = "1" ] || fail "the page never heard morvendel-leaving"
}
in_window_session body
echo "PASS"
