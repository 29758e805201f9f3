#!/usr/bin/env bash
# Runs a command (the sanitizer build, or its tests) with the sanitizers' settings: any finding
# fails the test that made it, and a leak is a finding. The build runs the test programs too, to
# list their tests.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$@"
