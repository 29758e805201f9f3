#!/usr/bin/env bash
# Stops with a clear message unless the `node` on PATH is recent enough for the web client and
# the tests (20.19 or later: Vite needs it). Prints nothing when it is.
set -euo pipefail
need_major=20
need_minor=19

if ! command -v node >/dev/null 2>&1; then
  echo "Node.js is not installed: the web client needs Node.js $need_major.$need_minor or later." >&2
  exit 1
fi
version=$(node --version 2>/dev/null || true)
if [[ ! "$version" =~ ^v([0-9]+)\.([0-9]+)\.[0-9]+ ]]; then
  echo "Cannot tell the version of Node.js at $(command -v node) (it says \"$version\")." >&2
  exit 1
fi
major=${BASH_REMATCH[1]}
minor=${BASH_REMATCH[2]}
if ((major < need_major || (major == need_major && minor < need_minor))); then
  cat >&2 <<MESSAGE
Node.js $version at $(command -v node) is too old: the web client needs $need_major.$need_minor or later.
Debian 12's own nodejs package is 18. Install Node.js $need_major.$need_minor or later, for example the 22.x line
from NodeSource (https://github.com/nodesource/distributions) or through nvm, so that it comes
first on PATH, then run make again.
MESSAGE
  exit 1
fi
