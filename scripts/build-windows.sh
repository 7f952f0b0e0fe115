#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64: build-win32/launcher.exe,
# one static .exe that needs no DLL beyond the system's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build build-win32 -j"$(nproc)"
echo "build-win32/launcher.exe imports:"
x86_64-w64-mingw32-objdump -p build-win32/launcher.exe | sed -n 's/^\s*DLL Name: /  /p'
