# The build-time tools of a cross build, made for the building machine by its own
# compiler, in a build of this same source tree with VELMORA_HOST_TOOLS: the icon
# of a Windows build comes from the same converter, and the same drawings decoded by
# the same code, as the icons of a Linux build.
#
# Sets VELMORA_HOST_PICTURE_CONVERT, the converter's path; the target
# velmora_host_tools makes it.
include(ExternalProject)

set(host_tools_dir ${PROJECT_BINARY_DIR}/host-tools)
set(VELMORA_HOST_PICTURE_CONVERT ${host_tools_dir}/resources/tools/velmora_picture_convert)

# No toolchain file is handed down: the nested build finds the machine's own
# compiler and Qt. It builds one job at a time, beside the outer build's jobs.
ExternalProject_Add(velmora_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${host_tools_dir}
  CMAKE_ARGS -DVELMORA_HOST_TOOLS=ON -DCMAKE_BUILD_TYPE=Release
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target velmora_picture_convert
    --parallel 1
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${VELMORA_HOST_PICTURE_CONVERT}
  INSTALL_COMMAND ""
  EXCLUDE_FROM_ALL ON)
