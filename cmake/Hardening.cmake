# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The shipped program is built as Debian builds its own packages with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all (dpkg-buildflags): a position-
# independent executable, the strong stack protector, checked string and
# memory functions, format-string warnings made errors, and relocations made
# read-only with every symbol bound at start. Stack-clash and control-flow
# protection come with them, as in the next Debian's set and as
# hardening-check asks. Windows has its own: MinGW's runtime differs.
if(WIN32)
    return()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
                    -Werror=format-security)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
endif()
# The checked functions need the optimiser, which a Debug build (the
# sanitizers' own) does without. Level 3, which GCC 12 and glibc 2.36 have:
# at level 2 not one copy of this program's has a size the compiler knows,
# so nothing would be checked. A level a packager's flags already set is
# replaced, not redefined.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
add_link_options(LINKER:-z,relro LINKER:-z,now)
