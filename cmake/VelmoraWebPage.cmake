# velmora.html in the packages. Only a build with Emscripten makes the page
# (scripts/web.sh, in build-web/); the Linux and Windows builds ship the page
# such a build made when they are given its path, and ship none otherwise.
set(VELMORA_WEB_PAGE "" CACHE FILEPATH
  "velmora.html made by the Emscripten build (build-web/velmora.html), to ship in the packages")
if(NOT VELMORA_WEB_PAGE)
  return()
endif()
if(NOT EXISTS ${VELMORA_WEB_PAGE})
  message(FATAL_ERROR "VELMORA_WEB_PAGE names ${VELMORA_WEB_PAGE}, which does not exist: "
    "scripts/web.sh makes it")
endif()
if(WIN32)
  # Beside Velmora.exe, for a computer where no program may be installed.
  install(FILES ${VELMORA_WEB_PAGE} DESTINATION .)
else()
  include(GNUInstallDirs)
  install(FILES ${VELMORA_WEB_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/velmora)
endif()
