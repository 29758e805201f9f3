#!/usr/bin/env bash
# The settings dialog of the real program, with a real Secret Service and the fake realm on the
# test site's port: forgetting the kept account removes it from the credential store, and the
# keep-playing switch changes the keep-playing file and what closing the window does
# (settings_test.py). Needs the program built for the test site (make test-build).
source "$(dirname "$0")/window_life_lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
export here

if [[ "${MORVENDEL_SITE_ORIGIN:-}" != http://127.0.0.1:* ]]; then
  echo "SKIP: the program's site is ${MORVENDEL_SITE_ORIGIN:-unknown}, not a fake realm on loopback"
  exit 77
fi

body() {
  "$here/../../shell/tests/start_keyring.sh"
  python3 "$here/settings_test.py" "$program" "$work" "$here" "$tools" || { cat "$work/driver.log" >&2; exit 1; }
}
in_window_session body
echo "PASS"
