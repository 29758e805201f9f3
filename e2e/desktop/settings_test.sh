#!/usr/bin/env bash
# The settings dialog of the real program, with a real Secret Service and a fake realm of its own
# as its site: forgetting the kept account removes it from the credential store, and the
# keep-playing switch changes the keep-playing file and what closing the window does
# (settings_test.py).
source "$(dirname "$0")/window_life_lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
export here

body() {
  "$here/../../shell/tests/start_keyring.sh"
  # With a tray to bring it back, a close in keep-playing mode hides the window.
  start_tray_host
  run_driver_test settings_test.py "$here" "$tools"
}
in_window_session body
echo "PASS"
