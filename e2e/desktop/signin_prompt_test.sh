#!/usr/bin/env bash
# The real program with a locked keyring whose unlock prompt nobody answers: the page's other
# calls answer at once (signin_prompt_test.py).
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
export here

body() {
  "$here/../../shell/tests/start_keyring.sh"
  python3 "$here/signin_prompt_test.py" "$program" "$work" || { cat "$work/driver.log" >&2; exit 1; }
}
in_desktop_session body
echo "PASS"
