# Debian package of the program, made by CPack: `cpack -G DEB` in the build folder
# gives velmora_<version>_<arch>.deb, which lintian accepts without errors.
#
# Included after resources/, whose install rules put the program, its desktop
# entry, AppStream metadata and icons in place; this file adds what a Debian
# package owes on top of them (copyright, changelog, manual page) and the
# package's control fields.
include(VelmoraWebPage)
if(WIN32)
  include(VelmoraWindowsPackaging)
  return()
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

include(GNUInstallDirs)

set(VELMORA_PACKAGE_NAME velmora)
set(VELMORA_PACKAGE_MAINTAINER "Velmora developers <dev@velmora.example.org>")

# qt_standard_project_setup() gives every program the install run path
# $ORIGIN:$ORIGIN/../lib, meant for programs that bring their own libraries.
# Velmora finds Qt through the system's library paths like any Debian program,
# and Debian forbids run paths that do not point into the package itself.
set_property(TARGET velmora PROPERTY INSTALL_RPATH "")

# The command-line program for parts lists ships in the same package.
install(TARGETS velmora-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Hardened as Debian builds its own programs: the dynamic linker resolves every
# symbol at start-up, after which the relocation tables become read-only.
target_link_options(velmora PRIVATE LINKER:-z,relro LINKER:-z,now)
target_link_options(velmora-check PRIVATE LINKER:-z,relro LINKER:-z,now)

# A stripped install (cpack with CPACK_STRIP_FILES, cmake --install --strip) keeps
# the compiler's .comment notes; Debian's own packages drop them as dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(
      COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:velmora>\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:velmora-check>\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# Documents of the package ---------------------------------------------------

set(package_sources ${PROJECT_SOURCE_DIR}/resources/package)
set(package_binary ${PROJECT_BINARY_DIR}/package)
# Debian names the documentation folder after the package, not after the project
# as CMAKE_INSTALL_DOCDIR does ("Velmora").
set(package_docdir ${CMAKE_INSTALL_DATADIR}/doc/${VELMORA_PACKAGE_NAME})

# The changelog's latest entry must name the version being packaged, or dpkg and
# the package's own history disagree.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${package_sources}/changelog)
file(STRINGS ${package_sources}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^${VELMORA_PACKAGE_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR
    "resources/package/changelog starts with \"${changelog_head}\": add an entry for "
    "version ${PROJECT_VERSION} at its top.")
endif()

configure_file(${package_sources}/velmora.1.in ${package_binary}/velmora.1 @ONLY)
configure_file(${package_sources}/velmora-check.1.in ${package_binary}/velmora-check.1 @ONLY)

# Debian wants the changelog and the manual page compressed at the highest level,
# without the name and date of the file (-n), so that two builds give the same
# bytes. gzip replaces the file it compresses: it is given a copy.
find_program(VELMORA_GZIP gzip REQUIRED)
set(package_documents)
function(velmora_compress_document source name)
  set(copy ${package_binary}/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${VELMORA_GZIP} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name} for the package"
    VERBATIM)
  set(package_documents ${package_documents} ${copy}.gz PARENT_SCOPE)
endfunction()
velmora_compress_document(${package_sources}/changelog changelog)
velmora_compress_document(${package_binary}/velmora.1 velmora.1)
velmora_compress_document(${package_binary}/velmora-check.1 velmora-check.1)
add_custom_target(velmora_package_documents ALL DEPENDS ${package_documents})

# Velmora's version number has no Debian revision: it is a native package, whose
# changelog Debian calls changelog.gz; changelog.Debian.gz is the name for packages
# of someone else's program, and lintian warns of it here.
install(FILES ${package_sources}/copyright DESTINATION ${package_docdir})
install(FILES ${package_binary}/compressed/changelog.gz DESTINATION ${package_docdir})
install(FILES ${package_binary}/compressed/velmora.1.gz ${package_binary}/compressed/velmora-check.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Control fields -----------------------------------------------------------------

set(CPACK_GENERATOR DEB)
# Values reach CPackConfig.cmake as written here: quotes and backslashes need no
# second escaping.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME ${VELMORA_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Paragraphs are separated by an empty line; CPack indents the lines as the
# control file wants them and turns empty lines into " .".
set(CPACK_PACKAGE_DESCRIPTION [=[
Velmora tells whether an electronic component needs a heatsink. From the
ambient temperature, the power the component dissipates, its junction-to-air
and junction-to-case thermal resistances and its maximum junction temperature,
it answers at once with one of three verdicts, as a sentence and a picture:
no heatsink is needed, and the junction temperature reached; a heatsink with
thermal paste is needed, and the largest heatsink-to-air thermal resistance it
may have; no heatsink will do, and the package or the component must change.
Its window is in French. The velmora-check command gives the same verdict to
every row of a parts list saved as CSV by a spreadsheet.

Velmora indique si un composant électronique a besoin d'un dissipateur
thermique, à partir de la température ambiante, de la puissance dissipée, des
résistances thermiques jonction-air et jonction-boîtier et de la température de
jonction maximale.]=])

# The package is installed into the system's own tree, as any Debian package.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/resources/package/directory_permissions.cmake)
set(CPACK_SOURCE_GENERATOR TGZ)
# A source archive made from a working copy leaves out its history and builds.
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are read from the program itself by dpkg-shlibdeps, so that
# they always name the Qt and C++ libraries it was really linked against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland plugin, which the program does not link but loads at run time: with
# it the window is a native Wayland window, sharp at the desktop's scale; without
# it a Wayland desktop runs the program through XWayland, enlarged into a blur.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
