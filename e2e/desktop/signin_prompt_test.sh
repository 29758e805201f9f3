#!/usr/bin/env bash
# The real program with a locked keyring whose unlock prompt nobody answers: the page's other
# calls answer at once (signin_prompt_test.py).
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
export here

body() {
  "$here/../../shell/tests/start_keyring.sh"
  run_driver_test signin_prompt_test.py
}
in_desktop_session body
echo "PASS"
