# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Two builds of one commit give the same .deb and .rpm, wherever the
# checkout lies and whenever they run. The folders of the checkout and the
# build are written into the debug information (and so into the build id the
# stripped program keeps) as "." and "build", as Debian's own builds map
# theirs. The packages' times are the commit's (packaging/Reproducible.cmake.in).
# The Windows build maps its paths of its own accord.
if(WIN32)
    return()
endif()
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
