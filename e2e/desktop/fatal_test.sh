#!/usr/bin/env bash
# Broken start-up invariants print their message and abort, before any window exists.
source "$(dirname "$0")/lib.sh"

expect_abort() {
  local name=$1 message=$2
  shift 2
  local status=0
  # A program that starts in place of aborting is ended after a while (124).
  timeout 30 env "$@" "$program" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 134 ] || fail "$name: expected an abort (134), got $status; $(cat "$work/err")"
  grep -qF -- "$message" "$work/err" || fail "$name: standard error lacks '$message': $(cat "$work/err")"
}

# The thread really cannot be created: the test build asks for an impossible stack.
expect_abort "context thread" "unable to create thread with 8MiB stack" MORVENDEL_TEST_IMPOSSIBLE_STACK=1
# Building the application fails without a display to open windows on.
expect_abort "application build" "error while running Morvendel: " -u DISPLAY -u WAYLAND_DISPLAY

# The guard against a second copy needs a private folder: the runtime folder, a name of the
# user's own in the temporary folder (here a test's own stand-in), or one in the cache folder.
guard_folders() {
  local uid temp taken
  uid=$(id -u)
  temp="$work/tmp"
  taken="$temp/example.morvendel.play-$uid"
  mkdir -p "$temp"
  mkdir -m 0755 "$work/open-run"
  # Taken by another user when the test may act as one, else by a file.
  if [ "$uid" -eq 0 ]; then
    mkdir -m 0700 "$taken"
    chown 65534:65534 "$taken"
  else
    echo "mine" >"$taken"
  fi
  echo "in the way" >"$work/cache-file"
  local why_taken="$taken is not a folder"
  [ "$uid" -ne 0 ] || why_taken="$taken belongs to another user"

  # None of the three will do: two copies could share one profile, so the program does not start.
  expect_abort "no private folder" "error while running Morvendel: plugin single-instance: no private folder for the guard against a second copy: $work/open-run is open to other users; $why_taken; cannot create $work/cache-file/example.morvendel.play/instance" \
    XDG_RUNTIME_DIR="$work/open-run" MORVENDEL_TEST_TEMP_ROOT="$temp" XDG_CACHE_HOME="$work/cache-file"

  # The temporary folder's name taken alone stops nothing: the guard goes to the cache folder.
  local own="$XDG_CACHE_HOME/example.morvendel.play/instance"
  XDG_RUNTIME_DIR="$work/open-run" MORVENDEL_TEST_TEMP_ROOT="$temp" "$program" >"$work/first.out" 2>"$work/first.err" &
  local first=$!
  wait_until 60 test -S "$own/example.morvendel.play.sock" ||
    fail "the start with the temporary name taken never listened in $own: $(cat "$work/first.err")"
  local code=0
  XDG_RUNTIME_DIR="$work/open-run" MORVENDEL_TEST_TEMP_ROOT="$temp" timeout 30 "$program" >/dev/null 2>"$work/second.err" ||
    code=$?
  [ "$code" -eq 0 ] || fail "the second start beside it ended with $code: $(cat "$work/second.err")"
  kill -0 "$first" || fail "the first start ended: $(cat "$work/first.err")"
  kill -KILL "$first"
  wait "$first" || true
}
session_helpers+=(expect_abort)
in_desktop_session guard_folders
echo "PASS"
