#!/usr/bin/env bash
# Cross-builds the Windows program users get with mingw-w64 (win32 threads):
# build-win32/launcher.exe, one static 32-bit program file that Windows XP SP3
# to 10, 32- and 64-bit, start, importing only system DLLs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# A folder configured for another compiler (the earlier 64-bit build) starts anew.
if [[ -f build-win32/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:.*i686-w64-mingw32-g++-win32$' build-win32/CMakeCache.txt; then
    rm -rf build-win32
fi
cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake -DCMAKE_BUILD_TYPE=Release
cmake --build build-win32 -j"$(nproc)" --target launcher
echo "build-win32/launcher.exe imports:"
i686-w64-mingw32-objdump -p build-win32/launcher.exe | sed -n 's/^\s*DLL Name: /  /p'
