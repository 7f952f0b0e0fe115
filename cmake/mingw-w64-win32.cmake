# Cross-building the Windows program on Debian with mingw-w64, win32 thread
# model: no libwinpthread, whose clock imports GetTickCount64 (Windows Vista
# and later). Included by the toolchain file of each architecture, which sets
# `triple` and LAUNCHER_WINDOWS_VERSION, the oldest Windows that loads the
# program file (the operating-system and subsystem versions of its header).
set(CMAKE_SYSTEM_NAME Windows)
# Only the win32 thread model's compilers: never fall back on the posix ones,
# nor keep those a build folder configured earlier has in its cache.
if(CMAKE_CXX_COMPILER AND NOT CMAKE_CXX_COMPILER MATCHES "${triple}-g\\+\\+-win32$")
  message(FATAL_ERROR "This build folder was configured with ${CMAKE_CXX_COMPILER}; "
    "the Windows program is built with ${triple}-g++-win32: remove the folder and configure again.")
endif()
find_program(CMAKE_C_COMPILER NAMES ${triple}-gcc-win32 REQUIRED NO_CACHE)
find_program(CMAKE_CXX_COMPILER NAMES ${triple}-g++-win32 REQUIRED NO_CACHE)
find_program(CMAKE_RC_COMPILER NAMES ${triple}-windres REQUIRED NO_CACHE)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
