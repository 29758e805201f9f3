#!/bin/sh
# with_secret_service.sh keyring|none <command...>
# Runs the command on a private session bus in a fresh home folder: with "keyring" a new
# gnome-keyring, unlocked, serves the Secret Service; with "none" nothing does.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec dbus-run-session --config-file="$here/session_bus.conf" -- sh -c '
  set -eu
  mode=$1
  shift
  HOME=$(mktemp -d)
  export HOME
  unset DISPLAY XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
  export XDG_RUNTIME_DIR="$HOME/run"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  trap "rm -rf \"\$HOME\"" EXIT
  if [ "$mode" = keyring ]; then
    eval "$(printf %s pw | gnome-keyring-daemon --unlock --components=secrets)" >/dev/null
    tries=0
    until gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.freedesktop.secrets 2>/dev/null | grep -q true; do
      tries=$((tries + 1))
      if [ "$tries" -ge 100 ]; then
        echo "gnome-keyring did not take the Secret Service name" >&2
        exit 1
      fi
      sleep 0.1
    done
  fi
  status=0
  "$@" || status=$?
  exit "$status"
' sh "$@"
