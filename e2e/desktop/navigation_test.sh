#!/usr/bin/env bash
# The real program driven through WebKit's WebDriver: its page stays at the application's origin
# (navigation_test.py).
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
export here

body() {
  run_driver_test navigation_test.py
}
in_desktop_session body
echo "PASS"
