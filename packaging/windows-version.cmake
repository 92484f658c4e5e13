# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What Windows shows of the program and of its installer and uninstaller:
# the version resource (Explorer's Details tab) and the manifest, from the
# one version of project() and the identity (cmake/Identity.cmake). The names
# are CMake variables, for the exe's resource script and the installers'
# scripts alike (windows/installers.cmake passes them to NSIS and wixl).
set(TEMPERAMENT_COPYRIGHT "© ${TEMPERAMENT_COPYRIGHT_YEARS} ${TEMPERAMENT_COPYRIGHT_HOLDER}")
# A publisher may be named with quotes (Школа "Радуга"), which would end a
# string of the resource script or of NSIS: each has its own escape.
string(REPLACE "\"" "\"\"" TEMPERAMENT_RC_PUBLISHER "${TEMPERAMENT_PUBLISHER}")
string(REPLACE "\"" "$\\\"" TEMPERAMENT_NSIS_PUBLISHER "${TEMPERAMENT_PUBLISHER}")

# Windows wants four numbers; project() may give two or three.
set(TEMPERAMENT_VERSION_NUMBERS)
foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
        list(APPEND TEMPERAMENT_VERSION_NUMBERS 0)
    else()
        list(APPEND TEMPERAMENT_VERSION_NUMBERS ${PROJECT_VERSION_${part}})
    endif()
endforeach()
list(JOIN TEMPERAMENT_VERSION_NUMBERS "." TEMPERAMENT_VERSION_QUAD)
list(JOIN TEMPERAMENT_VERSION_NUMBERS "," TEMPERAMENT_VERSION_COMMAS)

# Russian (0x0419) in UTF-16 (code page 1200), the one language the program speaks.
set(TEMPERAMENT_VERSION_LANGUAGE 0x0419)
set(TEMPERAMENT_VERSION_CODEPAGE 1200)
# Windows 10 and 11 share one id; the program needs Windows 10 or later.
set(TEMPERAMENT_SUPPORTED_OS "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")
