#!/bin/sh
# with_secret_service.sh keyring|none <command...>
# Runs the command on a private session bus in a fresh home folder: with "keyring" a new
# gnome-keyring, unlocked, serves the Secret Service; with "none" nothing does.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec dbus-run-session --config-file="$here/session_bus.conf" -- sh -c '
  set -eu
  here=$1
  mode=$2
  shift 2
  HOME=$(mktemp -d)
  export HOME
  unset DISPLAY XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
  export XDG_RUNTIME_DIR="$HOME/run"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  trap "rm -rf \"\$HOME\"" EXIT
  if [ "$mode" = keyring ]; then
    "$here/start_keyring.sh"
  fi
  status=0
  "$@" || status=$?
  exit "$status"
' sh "$here" "$@"
