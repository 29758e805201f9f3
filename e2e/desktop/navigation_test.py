"""The real program's page never leaves the application's origin: assignments, link clicks, form
posts, new windows and frames aimed elsewhere are refused before any request goes out, and a
page that is not at the application's origin cannot call commands. Run by navigation_test.sh."""
import http.server
import os
import sys
import threading
import time

from harness import check, finish, keep_playing_file, program_driver

program, work = sys.argv[1], sys.argv[2]
app_page = "morvendel://localhost/index.html"
# A navigation that got through would reach this loopback server within milliseconds.
SETTLE_SECONDS = 0.7


class OtherOrigin(http.server.BaseHTTPRequestHandler):
    requests = []

    def answer(self):
        OtherOrigin.requests.append(f"{self.command} {self.path}")
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.end_headers()
        self.wfile.write(b"<p>another origin</p>")

    do_GET = do_POST = answer

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), OtherOrigin)
threading.Thread(target=server.serve_forever, daemon=True).start()
other = f"http://127.0.0.1:{server.server_address[1]}"

# Each runs in the page with the other origin as its argument.
page_attempts = {
    "location.href": "location.href = arguments[0] + '/assigned';",
    "location.replace": "location.replace(arguments[0] + '/replaced');",
    "form post": """const form = document.createElement('form');
        form.method = 'post'; form.action = arguments[0] + '/posted';
        document.body.append(form); form.submit();""",
    "file URL": "location.href = 'file:///etc/hostname';",
    "data URL": "location.href = 'data:text/html,<p>data</p>';",
}
LINK = """const link = document.createElement('a');
link.id = 'away'; link.href = arguments[0] + arguments[1]; link.target = arguments[2]; link.textContent = 'away';
link.style = 'position:fixed; top:0; left:0; z-index:2147483647; font-size:48px; background:#fff';
document.getElementById('away')?.remove();
document.body.append(link);"""


def still_home(page, what):
    time.sleep(SETTLE_SECONDS)
    check(page.url() == app_page, f"after {what} the view is still at the application's page", page.url())
    marker = page.execute("return window.__stillHere === true;")
    check(marker, f"after {what} the page was not replaced", marker)


with program_driver(work) as driver:
    page = driver.new_session(program)
    check(page.url() == app_page, "the session starts at the application's page", page.url())
    page.execute("window.__stillHere = true;")

    for what, script in page_attempts.items():
        page.execute(script, other)
        still_home(page, what)

    for what, path, target in [("a link click", "/clicked", ""), ("a link click into a new window", "/new", "_blank")]:
        page.execute(LINK, other, path, target)
        page.click(page.find("#away"))
        still_home(page, what)

    opened = page.execute("return window.open(arguments[0] + '/opened') === null;", other)
    check(opened, "window.open gives no window", opened)
    still_home(page, "window.open")
    check(len(page.window_handles()) == 1, "no other window exists", page.window_handles())

    page.execute("""const frame = document.createElement('iframe');
        frame.id = 'framed'; frame.src = arguments[0] + '/framed'; document.body.append(frame);""", other)
    time.sleep(SETTLE_SECONDS)
    page.switch_to_frame(page.find("#framed"))
    framed = page.execute("return location.href;")
    page.switch_to_frame(None)
    check(not framed.startswith(other), "a frame never holds another origin's page", framed)

    check(OtherOrigin.requests == [], "nothing reached the other origin", OtherOrigin.requests)

    # A frame inside the page, same-origin or sandboxed, reaches the message channel but is not
    # the page: its calls are refused, while the page's own still go through.
    for what, attributes in [("a same-origin frame", ""), ("a sandboxed frame", "allow-scripts")]:
        page.execute("""const frame = document.createElement('iframe');
            frame.id = 'inner'; if (arguments[0]) frame.sandbox = arguments[0];
            document.getElementById('inner')?.remove(); document.body.append(frame);""", attributes)
        page.switch_to_frame(page.find("#inner"))
        answer = page.execute_async("""const done = arguments[arguments.length - 1];
            window.webkit.messageHandlers.morvendelIpc.postMessage({cmd: 'plugin:app|version', args: {}})
              .then((value) => done({value}), (error) => done({error: String(error.message || error)}));""")
        page.switch_to_frame(None)
        refused = {"error": "Command plugin:app|version refused: only the main window at the application's origin may call it"}
        check(answer == refused, f"a call from {what} is refused", answer)
    answer = page.invoke("plugin:app|version", {})
    check(answer == {"value": "1.6.19"}, "the page's own call still goes through", answer)

    # The one address outside the origin that the view may hold: the page there is refused.
    page.execute("location.href = 'about:blank';")
    deadline = time.monotonic() + 10
    while page.url() != "about:blank" and time.monotonic() < deadline:
        time.sleep(0.05)
    check(page.url() == "about:blank", "the view went to about:blank", page.url())
    for command, args in [("keep_playing_set", {"on": False}), ("plugin:app|version", {})]:
        answer = page.invoke(command, args)
        refused = {"error": f"Command {command} refused: only the main window at the application's origin may call it",
                   "kind": "string"}
        check(answer == refused, f"{command} from about:blank is refused", answer)
    check(not os.path.exists(keep_playing_file()), "the refused keep_playing_set wrote nothing", keep_playing_file())
    page.delete()

finish()
