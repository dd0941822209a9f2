#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need.
# Idempotent: when all packages are present it returns at once without touching apt.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libsqlcipher-dev sqlcipher
  libbenchmark-dev libx11-dev
  libenchant-2-dev hunspell-de-de qt6-translations-l10n
  xvfb xauth xdotool x11-utils xclip openbox mousepad
  fonts-dejavu-core
  desktop-file-utils libxml2-utils shared-mime-info dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
