# velmora_install_program(TARGET): installs one of the programs the packages ship,
# with what every such program owes the system it is installed on. Each program's
# own CMakeLists.txt calls it beside the program's target.
function(velmora_install_program target)
  if(WIN32)
    # A Windows program sits at the top of its own folder, beside its read-me,
    # and is linked stripped: the packages carry it as it is built.
    install(TARGETS ${target} RUNTIME DESTINATION .)
    if(MINGW)
      target_link_options(${target} PRIVATE -s)
    endif()
    return()
  endif()

  include(GNUInstallDirs)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
  endif()

  # qt_standard_project_setup() gives programs the install run path
  # $ORIGIN:$ORIGIN/../lib, meant for programs that bring their own libraries.
  # Velmora's programs find their libraries through the system's library paths like
  # any Debian program, and Debian forbids run paths that do not point into the
  # package itself.
  set_property(TARGET ${target} PROPERTY INSTALL_RPATH "")

  # Hardened as Debian builds its own programs: the dynamic linker resolves every
  # symbol at start-up, after which the relocation tables become read-only.
  target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)

  # A stripped install (cpack with CPACK_STRIP_FILES, cmake --install --strip) keeps
  # the compiler's .comment notes; Debian's own packages drop them as dh_strip does.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(
        COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endfunction()
