# Windows packages of the program, made by CPack in a Windows build folder:
# `cpack` gives velmora-<version>-win64.zip (Velmora.exe, velmora-check.exe and
# the French read-me) and the NSIS installer velmora-<version>-win64-setup.exe,
# which puts the program and its uninstaller in the Start menu, registers itself
# among the installed programs with its version, icon, folder and size, and
# installs and uninstalls silently with /S.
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
# FileFunc.nsh brings GetSize, for the size among the installed programs.
string(JOIN "\n" CPACK_NSIS_DEFINES
  "Target amd64-unicode"
  "!include FileFunc.nsh")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# No licence to accept: CPack would otherwise show a placeholder text.
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
# Installing again replaces the installed version without asking (silently too).
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)

# The entry among the installed programs, completed with what Windows' Settings
# and Control Panel show or use: the folder, the size in kilobytes, and the
# command that uninstalls silently. CPack's template writes NoModify and NoRepair
# as text, which Windows does not read as set: they are written again as numbers.
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(uninstaller "$INSTDIR\\${CPACK_NSIS_UNINSTALL_NAME}.exe")
set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}")
string(JOIN "\n" CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  "WriteRegStr SHCTX \"${uninstall_key}\" InstallLocation \"$INSTDIR\""
  "WriteRegStr SHCTX \"${uninstall_key}\" QuietUninstallString '\"${uninstaller}\" /S'"
  "WriteRegDWORD SHCTX \"${uninstall_key}\" NoModify 1"
  "WriteRegDWORD SHCTX \"${uninstall_key}\" NoRepair 1"
  [[${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2]]
  "WriteRegDWORD SHCTX \"${uninstall_key}\" EstimatedSize $0"
  # CPack's template always adds an English "Uninstall" shortcut: the menu is French.
  "Delete \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Uninstall.lnk\"")
set(uninstall_shortcut "Désinstaller Velmora.lnk")
set(CPACK_NSIS_CREATE_ICONS_EXTRA
  "CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\${uninstall_shortcut}\" \"${uninstaller}\"")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete \"$SMPROGRAMS\\$MUI_TEMP\\${uninstall_shortcut}\"")
# The template removes the key Software\Velmora\Velmora where the Start-menu
# folder is kept, but not its parent, which would stay behind empty.
string(JOIN "\n" CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "DeleteRegKey SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\""
  "DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")

set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/VelmoraWindowsPackageNames.cmake)

include(CPack)
