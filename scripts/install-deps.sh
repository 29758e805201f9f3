#!/usr/bin/env bash
# Installs what this machine lacks to build and test the program: Debian packages, then the
# web client's npm packages from its lockfile. Quiet and quick when everything is there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libwebkit2gtk-4.1-dev libgtk-3-dev libayatana-appindicator3-dev libsecret-1-dev
  libbrotli-dev nlohmann-json3-dev libsodium-dev libcurl4-openssl-dev minisign
  gnome-keyring dbus-x11 xvfb xauth x11-utils webkit2gtk-driver libsecret-tools
  chromium imagemagick python3 dbus-daemon libglib2.0-bin
  # The page draws some icons as emoji; without a colour emoji font they show as empty boxes.
  fonts-noto-color-emoji
)
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)

# One question to dpkg for all of them; a package it does not know is missing.
mapfile -t installed < <(dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null |
  awk '$2 == "installed" {sub(/:.*/, "", $1); print $1}')
missing=()
for package in "${packages[@]}"; do
  [[ " ${installed[*]} " == *" $package "* ]] || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing Debian packages: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Debian 12's own nodejs is too old for the web client: say what to install instead.
./scripts/check-node.sh

install_npm() {
  local folder=$1
  [ -f "$folder/package-lock.json" ] || return 0
  if [ ! -f "$folder/node_modules/.package-lock.json" ] ||
     [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
    echo "Installing npm packages in $folder"
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}
install_npm webclient
install_npm e2e
