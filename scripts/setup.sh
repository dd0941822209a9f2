#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need, and the
# German locale that the second test run uses. Idempotent: when everything is present it
# returns at once without touching apt.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libqt6svg6
  libsqlcipher-dev sqlcipher
  libbenchmark-dev libx11-dev libxcb1-dev libxcb-res0-dev libxcb-record0-dev libxcb-xinput-dev libxfixes-dev libxdamage-dev
  libenchant-2-dev hunspell-de-de qt6-translations-l10n
  xvfb xauth xdotool x11-utils x11-xserver-utils x11-xkb-utils xclip procps openbox mousepad
  fonts-dejavu-core
  desktop-file-utils libxml2-utils shared-mime-info dpkg-dev lintian
  locales libc-l10n
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi

# The tests run a second time as on a German desktop; the locale's source comes with
# 'locales', the system's German messages with 'libc-l10n'.
locale -a | grep -qx 'de_DE\.utf8' || "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
