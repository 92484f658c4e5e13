# Windows: the one self-contained exe, packed by CPack as a .zip for running
# from anywhere (a USB stick); the installers are made beside it
# (windows/installers.cmake).
install(TARGETS temperament RUNTIME DESTINATION .)

set(CPACK_GENERATOR ZIP)
# CPack would call a MinGW build win32 whatever its width.
set(CPACK_PACKAGE_FILE_NAME temperament-${PROJECT_VERSION}-win64)
# The exe is linked stripped already (screens/CMakeLists.txt), so CPack
# leaves it as it is (CPACK_STRIP_FILES is off here): the packages hold the
# very exe.
# The .zip holds the exe alone, not a folder around it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

include(CPack)
include(windows/installers.cmake)
