#!/usr/bin/env bash
# Installs what the launcher needs to build, run and be tested on Debian.
set -euo pipefail
packages=(cmake g++ make libgtest-dev libgmock-dev pkg-config
  # the Linux desktop program: GTK 3, Xlib and XRandR, the caption font and the dialog icons
  libgtk-3-dev libx11-dev libxrandr-dev fonts-liberation2 adwaita-icon-theme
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
