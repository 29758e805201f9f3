#!/usr/bin/env bash
# The real program with a real Secret Service and the fake realm on the test site's port: a
# sign-in key from the realm is kept in the credential store and signs the next start in
# (signin_keys_test.py). Needs the program built for the test site (make test-build).
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
export here

if [[ "${MORVENDEL_SITE_ORIGIN:-}" != http://127.0.0.1:* ]]; then
  echo "SKIP: the program's site is ${MORVENDEL_SITE_ORIGIN:-unknown}, not a fake realm on loopback"
  exit 77
fi

body() {
  "$here/../../shell/tests/start_keyring.sh"
  python3 "$here/signin_keys_test.py" "$program" "$work" "$here" || { cat "$work/driver.log" >&2; exit 1; }
}
in_desktop_session body
echo "PASS"
