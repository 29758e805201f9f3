#!/usr/bin/env bash
# Every style of the real program at the window's smallest, middle and default sizes, with a busy
# evening in the realm: no text overlaps, is covered or cut, and no page is wider than its window
# (window_sizes_test.py); screenshots of each case go to MORVENDEL_SHOTS, else to a folder in the
# temporary folder that the test prints.
source "$(dirname "$0")/window_life_lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
export here

body() {
  run_driver_test window_sizes_test.py "$here" "$tools"
}
in_desktop_session body
echo "PASS"
