#!/usr/bin/env bash
# The real program opens its one window on the embedded page, under the content security policy.
source "$(dirname "$0")/lib.sh"

cat > "$work/probe.js" <<'JS'
const violations = [];
document.addEventListener("securitypolicyviolation", (event) => violations.push(event.blockedURI));
const otherOrigin = await fetch("http://127.0.0.1:9/data.json").then(() => "loaded", (error) => "refused");
// An https image from anywhere is allowed: it may fail to load, but the policy does not stop it.
await new Promise((resolve) => {
  const image = new Image();
  image.onload = image.onerror = resolve;
  image.src = "https://127.0.0.1:9/portrait.png";
});
await new Promise((resolve) => setTimeout(resolve, 200));
const font = [...document.styleSheets].some((sheet) => [...sheet.cssRules].some((rule) => rule.cssText.includes("RPGAwesome")));
return {
  href: location.href,
  title: document.title,
  rendered: document.getElementById("root").childElementCount > 0,
  stylesheet: document.styleSheets.length,
  font,
  otherOrigin,
  violations,
};
JS

body() {
  MORVENDEL_PROBE_SCRIPT="$work/probe.js" "$program" >"$work/out" 2>"$work/err" &
  local pid=$!
  wait_for_probe
  xwininfo -name Morvendel >"$work/geometry"
  xprop -name Morvendel WM_NORMAL_HINTS WM_NAME >"$work/hints"
  kill -KILL "$pid"
}
in_desktop_session body

cat "$work/out" "$work/geometry" "$work/hints"
probe=$(probe_result)
json_check "$probe" 'p["href"] == "morvendel://localhost/index.html"' "the page is served at the application's origin"
json_check "$probe" 'p["title"] == "Play Morvendel · free online fantasy RPG"' "the embedded index.html is the page"
json_check "$probe" 'p["rendered"]' "the script bundle ran"
json_check "$probe" 'p["stylesheet"] >= 1 and p["font"]' "the stylesheet with the icon font loaded"
json_check "$probe" 'p["otherOrigin"] == "refused"' "a fetch to another origin is refused"
json_check "$probe" 'any("127.0.0.1:9" in v for v in p["violations"]) and not any("portrait" in v for v in p["violations"])' \
  "only the fetch broke the policy, not the https image"

grep -q 'Width: 1320' "$work/geometry" || fail "window width"
grep -q 'Height: 860' "$work/geometry" || fail "window height"
grep -q 'Absolute upper-left X:  300' "$work/geometry" || fail "window centred horizontally"
grep -q 'Absolute upper-left Y:  110' "$work/geometry" || fail "window centred vertically"
grep -q 'program specified minimum size: 420 by 560' "$work/hints" || fail "minimum size"
grep -q 'WM_NAME([A-Z8_]*STRING) = "Morvendel"' "$work/hints" || fail "title"
echo "PASS"
