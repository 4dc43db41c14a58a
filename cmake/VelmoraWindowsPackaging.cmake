# Windows packages of the program, made by CPack in a Windows build folder:
# `cpack` gives velmora-<version>-win64.zip (the program and its French read-me)
# (with velmora-check.exe) and the NSIS installer velmora-<version>-win64-setup.exe, which puts a shortcut
# in the Start menu, registers itself among the installed programs with its
# version and icon, brings an uninstaller and installs silently with /S.
set(CPACK_GENERATOR ZIP NSIS)

set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME velmora-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velmora)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Velmora)
set(CPACK_STRIP_FILES OFF)  # the program is linked stripped

# The Start-menu shortcut: Velmora.exe, named "Velmora", at the top of the
# installation folder.
set(CPACK_PACKAGE_EXECUTABLES Velmora Velmora)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME Velmora)
set(CPACK_NSIS_DISPLAY_NAME Velmora)
set(CPACK_NSIS_INSTALLED_ICON_NAME Velmora.exe)
set(CPACK_NSIS_MUI_ICON ${VELMORA_ICO})
set(CPACK_NSIS_MUI_UNIICON ${VELMORA_ICO})
# A 64-bit program goes to the 64-bit Program Files, and its installer is a
# 64-bit Unicode program too, so that it sees the 64-bit registry.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# No licence to accept: CPack would otherwise show a placeholder text.
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
# Installing again replaces the installed version without asking (silently too).
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/VelmoraWindowsPackageNames.cmake)

include(CPack)
