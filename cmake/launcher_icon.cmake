# LAUNCHER_ICON_FILE: the window icon among the pictures, the program file's
# icon on Windows; empty until launcher/pictures holds it.
set(LAUNCHER_ICON_FILE "" CACHE FILEPATH "The .ico of the Windows program file")
if(NOT LAUNCHER_ICON_FILE)
  file(GLOB launcher_icons CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/launcher/pictures/*icon*.ico")
  list(FILTER launcher_icons EXCLUDE REGEX "cursor")
  if(launcher_icons)
    list(GET launcher_icons 0 LAUNCHER_ICON_FILE)
  endif()
endif()
