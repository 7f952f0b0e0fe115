# The Windows program users get: 32-bit x86, loaded by Windows XP SP3 (5.1)
# and every later Windows, 32- and 64-bit.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(triple i686-w64-mingw32)
set(LAUNCHER_WINDOWS_VERSION 5.1)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-win32.cmake")
