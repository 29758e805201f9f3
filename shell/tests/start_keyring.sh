#!/bin/sh
# Starts gnome-keyring's Secret Service on the current session bus with its keyring unlocked (a
# locked one would ask a prompter, and wait forever for it), then waits until the service owns
# its bus name. The keyring's files go under HOME: give the caller a private temporary HOME.
set -eu
printf %s pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null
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
