#!/usr/bin/env bash
# Installs what the launcher needs to build, run and be tested on Debian.
set -euo pipefail
# libcairo2-dev and the fonts are for the picture generator (tools/).
packages=(cmake g++ make libgtest-dev libgmock-dev pkg-config
  libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dosis fonts-liberation2 locales
  # the Linux desktop program: GTK 3, Xlib and XRandR, the dialog icons
  libgtk-3-dev libx11-dev libxrandr-dev adwaita-icon-theme
  # its end-to-end tests: a virtual screen, mouse and keyboard, selection and screenshots
  xvfb xfonts-base xdotool xclip imagemagick libxfixes-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  # CI runs as root; on a desktop the installation asks for sudo.
  sudo=()
  ((EUID == 0)) || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A comma-decimal locale, for the tests that show the launcher ignores it.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
  localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
