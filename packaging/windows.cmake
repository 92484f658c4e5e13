# Windows: the one self-contained exe, packed by CPack as a 64-bit NSIS
# installer (and by scripts/windows as a .zip for running from anywhere, a
# USB stick).
install(TARGETS temperament RUNTIME DESTINATION .)

# The .zip is scripts/windows' own (windows.d/portable_zip.py), with the same
# bytes from build to build.
set(CPACK_GENERATOR NSIS)
# CPack would call a MinGW build win32 whatever its width.
set(CPACK_PACKAGE_FILE_NAME temperament-${PROJECT_VERSION}-win64)
# The exe is linked stripped already (screens/CMakeLists.txt), so CPack
# leaves it as it is (CPACK_STRIP_FILES is off here): the packages hold the
# very exe.

# A 64-bit installer, in Unicode so that it can name the program in Russian
# (CPack writes its script in UTF-8); its own pages come in the language of
# the system.
set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_SOURCE_DIR}/makensis-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Temperament)
set(CPACK_NSIS_PACKAGE_NAME "Методика диагностики темперамента Айзенка")
set(CPACK_NSIS_DISPLAY_NAME "Методика диагностики темперамента Айзенка ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/screens/windows/psi.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/screens/windows/psi.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME temperament.exe)
# A Start-menu entry for the program.
set(CPACK_PACKAGE_EXECUTABLES temperament "Методика диагностики темперамента Айзенка")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)

include(CPack)
