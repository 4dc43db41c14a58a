# velmora_number_libraries: fast_float reads the numbers and {fmt} writes them,
# both header-only from Debian's libfast-float-dev and libfmt-dev, so that the
# Linux, Windows and WebAssembly builds read and write numbers the same way. A
# cross build cannot put this machine's /usr/include on its path (its C library
# headers would stand in for the target's), so the two libraries' folders are
# copied into the build tree and only those are put on the path.
find_path(VELMORA_FMT_INCLUDE_DIR fmt/format.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  DOC "Folder holding fmt/ (Debian: libfmt-dev)")
find_path(VELMORA_FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h PATHS /usr/include
  NO_CMAKE_FIND_ROOT_PATH DOC "Folder holding fast_float/ (Debian: libfast-float-dev)")
if(NOT VELMORA_FMT_INCLUDE_DIR OR NOT VELMORA_FAST_FLOAT_INCLUDE_DIR)
  message(FATAL_ERROR "The core needs the headers of {fmt} and fast_float: "
    "install libfmt-dev and libfast-float-dev.")
endif()
set(number_headers ${PROJECT_BINARY_DIR}/number-libraries)
file(COPY ${VELMORA_FMT_INCLUDE_DIR}/fmt ${VELMORA_FAST_FLOAT_INCLUDE_DIR}/fast_float
  DESTINATION ${number_headers})

add_library(velmora_number_libraries INTERFACE)
target_include_directories(velmora_number_libraries SYSTEM INTERFACE ${number_headers})
# No number is written by a locale's rules: without std::locale, {fmt} leaves the
# C++ library's locale facets out of the WebAssembly core, half its size.
target_compile_definitions(velmora_number_libraries INTERFACE FMT_HEADER_ONLY
  FMT_STATIC_THOUSANDS_SEPARATOR=',')
