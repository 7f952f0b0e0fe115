#!/usr/bin/env bash
# Installs what the launcher needs to build, run and be tested on Debian.
set -euo pipefail
# Build and core tests; the picture generator (tools/: cairo and the fonts);
# the Windows program's cross compiler; the X tools that drive and look at
# the real windows under Xvfb (and read the pointer's cursor through XFixes).
packages=(cmake g++ make libgtest-dev libgmock-dev pkg-config locales
          libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dosis fonts-liberation2
          g++-mingw-w64-x86-64-posix xvfb xdotool x11-utils imagemagick libx11-dev libxfixes-dev)
# Wine runs the Windows program; its recommended libraries (XRandR, XRender,
# Xcursor, the Liberation fonts that stand in for Arial ...) are needed too.
wine_packages=(wine wine64 fonts-liberation)
missing() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t plain < <(missing "${packages[@]}")
mapfile -t wine < <(missing "${wine_packages[@]}")
if ((${#plain[@]} + ${#wine[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  if ((${#plain[@]})); then apt-get install -y -qq --no-install-recommends "${plain[@]}"; fi
  if ((${#wine[@]})); then apt-get install -y -qq "${wine[@]}"; fi
fi
# A comma-decimal locale, for the tests that show the launcher ignores it,
# and the French desktop the Windows program runs on under Wine.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
  localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
