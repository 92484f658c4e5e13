# Windows: the one self-contained exe, packed by CPack as a 64-bit NSIS
# installer and as a .zip for running from anywhere (a USB stick).
install(TARGETS temperament RUNTIME DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME temperament)
set(CPACK_PACKAGE_VENDOR "Temperament developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Eysenck temperament questionnaire for children")
set(CPACK_PACKAGE_FILE_NAME temperament-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
# The .zip holds the exe alone, not a folder around it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# CPack's NSIS script is not Unicode, so what the installer itself shows
# stays in Latin letters; its pages come in the language of the system.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Temperament)
set(CPACK_NSIS_PACKAGE_NAME Temperament)
set(CPACK_NSIS_DISPLAY_NAME "Temperament ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/screens/windows/psi.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/screens/windows/psi.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME temperament.exe)
# A Start-menu entry for the program.
set(CPACK_PACKAGE_EXECUTABLES temperament Temperament)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)

include(CPack)
