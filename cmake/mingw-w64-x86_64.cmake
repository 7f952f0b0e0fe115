# The 64-bit build of the same sources, which the tests run under Wine; 5.2
# is the first 64-bit Windows (XP x64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(LAUNCHER_WINDOWS_VERSION 5.2)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-win32.cmake")
