# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Windows: the one self-contained exe. The installers are made beside it
# (windows/installers.cmake); scripts/windows makes the .zip for running from
# anywhere (a USB stick) itself (windows.d/portable_zip.py), with the same
# bytes from build to build, and CPack's .zip is there for a hand build.
install(TARGETS temperament RUNTIME DESTINATION .)

set(CPACK_GENERATOR ZIP)
# CPack would call a MinGW build win32 whatever its width.
set(CPACK_PACKAGE_FILE_NAME temperament-${PROJECT_VERSION}-win64)
# The exe is linked stripped already (screens/CMakeLists.txt), so CPack
# leaves it as it is (CPACK_STRIP_FILES is off here): the packages hold the
# very exe.

include(windows/notices.cmake)
include(CPack)
include(windows/installers.cmake)
