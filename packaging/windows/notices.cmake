# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program is conveyed under the GPL with the libraries linked
# into it: beside it in every package go the licence (COPYING.txt), the
# notices of those libraries (NOTICES.txt: Debian's copyright files of the
# very sources they were built from) and where the source of each is to be
# had (SOURCE.txt), as Windows text files.
set(TEMPERAMENT_NOTICES_DIR ${CMAKE_BINARY_DIR}/notices CACHE INTERNAL "")
execute_process(COMMAND dpkg-query -W "-f=\${Version}" qt6-base-dev
    OUTPUT_VARIABLE QT_DEBIAN_VERSION RESULT_VARIABLE found)
if(NOT found EQUAL 0)
    message(FATAL_ERROR "qt6-base-dev's version is needed for SOURCE.txt (Debian package qt6-base-dev)")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/SOURCE.txt.in ${TEMPERAMENT_NOTICES_DIR}/SOURCE.txt
    @ONLY NEWLINE_STYLE CRLF)
# windows_text(NAME TEXT): NAME in the notices' folder, with Windows' line ends,
# written only when it changes.
function(windows_text name text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${TEMPERAMENT_NOTICES_DIR}/${name}.new "${text}")
    configure_file(${TEMPERAMENT_NOTICES_DIR}/${name}.new ${TEMPERAMENT_NOTICES_DIR}/${name}
        COPYONLY)
    file(REMOVE ${TEMPERAMENT_NOTICES_DIR}/${name}.new)
endfunction()
file(READ ${PROJECT_SOURCE_DIR}/COPYING text)
windows_text(COPYING.txt "${text}")
# Qt, with the libraries it bundles (FreeType, HarfBuzz, PCRE2, libpng, zlib
# and the rest); the MinGW-w64 runtime (its threads library among it) and
# GCC's, which every MinGW program carries.
set(notices "")
foreach(package libqt6core6 mingw-w64-x86-64-dev gcc-mingw-w64-base)
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${copyright})
        message(FATAL_ERROR "${copyright} is missing (Debian package ${package})")
    endif()
    file(READ ${copyright} text)
    string(APPEND notices "===== ${package} (Debian's copyright file) =====\n\n${text}\n")
endforeach()
windows_text(NOTICES.txt "${notices}")
set(TEMPERAMENT_NOTICES ${TEMPERAMENT_NOTICES_DIR}/COPYING.txt
    ${TEMPERAMENT_NOTICES_DIR}/NOTICES.txt ${TEMPERAMENT_NOTICES_DIR}/SOURCE.txt)
install(FILES ${TEMPERAMENT_NOTICES} DESTINATION .)
