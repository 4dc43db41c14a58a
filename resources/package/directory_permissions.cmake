# Run by CPack between the staging install and the making of the package.
# Folders made during an install take the mode 0777 less the umask of whoever runs
# cpack, and CMake's default folder permissions cannot widen a umask like 077:
# the package would then carry folders that lintian rejects and that dpkg would
# create unreadable for users. Every folder of the package is set to 0755 here.
if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}")
  message(FATAL_ERROR "CPack gave no staging folder (CPACK_TEMPORARY_DIRECTORY)")
endif()
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    file(CHMOD "${entry}" PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
