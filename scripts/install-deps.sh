#!/usr/bin/env bash
# Installs what the launcher needs to build, run and be tested on Debian.
set -euo pipefail
packages=(cmake g++ make libgtest-dev libgmock-dev pkg-config locales
  # the picture generator (tools/): cairo and the fonts
  libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dosis fonts-liberation2
  # the Linux desktop program: GTK 3, xcb and its RandR part, the dialog
  # icons, and lld, which links it without the maths library
  libgtk-3-dev libxcb1-dev libxcb-randr0-dev adwaita-icon-theme lld
  # the Windows program's cross compiler, win32 thread model
  g++-mingw-w64-i686-win32
  # the end-to-end tests: a virtual screen, mouse and keyboard, selection,
  # screenshots, the pointer's cursor and the test's own monitors (Xlib,
  # XFixes, XRandR)
  xvfb xfonts-base xdotool xclip x11-utils imagemagick libx11-dev libxfixes-dev libxrandr-dev)
# Wine runs the Windows program; its recommended libraries (XRandR, XRender,
# Xcursor, the Liberation fonts that stand in for Arial ...) are needed too.
# Its 32-bit half, which only the tests need, is scripts/set-up-wine32.sh's.
wine_packages=(wine wine64 fonts-liberation)
missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t plain < <(missing "${packages[@]}")
mapfile -t wine < <(missing "${wine_packages[@]}")
# CI runs as root; on a desktop the installation asks for sudo.
sudo=()
((EUID == 0)) || sudo=(sudo)
if ((${#plain[@]} + ${#wine[@]})); then
  "${sudo[@]}" apt-get update -qq
  if ((${#plain[@]})); then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${plain[@]}"
  fi
  if ((${#wine[@]})); then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${wine[@]}"
  fi
fi
# The French locale: a comma-decimal one, for the tests that show the
# launcher ignores it; French system texts in the error boxes; the French
# desktop the Windows program runs on under Wine. Listed in /etc/locale.gen,
# it survives every reconfiguration of the locales package (which rebuilds
# the locales from that list); --keep-existing leaves the others in place.
if ! grep -qx 'fr_FR\.UTF-8 UTF-8' /etc/locale.gen; then
  "${sudo[@]}" sed -i 's/^#[[:space:]]*\(fr_FR\.UTF-8 UTF-8\)[[:space:]]*$/\1/' /etc/locale.gen
  grep -qx 'fr_FR\.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
fi
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
  "${sudo[@]}" locale-gen --keep-existing
fi