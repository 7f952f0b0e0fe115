#!/usr/bin/env bash
# The fixture's end: the prefix's Wine processes end.
# usage: cleanup.sh PROGRAM WINDOWS_TOOLS_BUILD WORK_DIR
set -euo pipefail
export WINEPREFIX=$3/prefix
if [[ -d $WINEPREFIX ]]; then timeout 30 wineserver -k 2>/dev/null || true; fi
