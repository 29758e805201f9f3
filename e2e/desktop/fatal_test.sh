#!/usr/bin/env bash
# Broken start-up invariants print their message and abort, before any window exists.
source "$(dirname "$0")/lib.sh"

expect_abort() {
  local name=$1 message=$2
  shift 2
  local status=0
  env "$@" "$program" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 134 ] || fail "$name: expected an abort (134), got $status; $(cat "$work/err")"
  grep -qF -- "$message" "$work/err" || fail "$name: standard error lacks '$message': $(cat "$work/err")"
}

# The thread really cannot be created: the test build asks for an impossible stack.
expect_abort "context thread" "unable to create thread with 8MiB stack" MORVENDEL_TEST_IMPOSSIBLE_STACK=1
# Building the application fails without a display to open windows on.
expect_abort "application build" "error while running Morvendel: " -u DISPLAY -u WAYLAND_DISPLAY
echo "PASS"
