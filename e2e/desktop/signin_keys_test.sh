#!/usr/bin/env bash
# The real program with a real Secret Service and a fake realm of its own as its site: a
# sign-in key from the realm is kept in the credential store and signs the next start in
# (signin_keys_test.py).
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
export here

body() {
  "$here/../../shell/tests/start_keyring.sh"
  run_driver_test signin_keys_test.py "$here"
}
in_desktop_session body
echo "PASS"
