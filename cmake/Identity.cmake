# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Who the program is and who gives it out, each written here once. The About
# box, the desktop entry, the metainfo, the manual pages, the .deb, the .rpm,
# the Windows installers and the exe's version resource all take them from
# these variables. A distributor or a school that gives the program out
# under its own name sets the cache variables at configure time:
#
#   cmake -B build -DTEMPERAMENT_PUBLISHER="Школа № 5" ...
#
# and every file above follows. The title and the version are the design's
# and no cache variables: the title is written here, the version in project().

# The program's title: the window title, the taskbar's entry, the desktop
# entry's name, the About box's heading and the installers' name.
set(TEMPERAMENT_TITLE "Методика диагностики темперамента Айзенка")

set(TEMPERAMENT_PUBLISHER "Temperament developers" CACHE STRING
    "Who gives the program out: the packages' vendor, the metainfo's developer, the installers' publisher")
set(TEMPERAMENT_PUBLISHER_RU "команда проекта \"Темперамент\"" CACHE STRING
    "The publisher as the About box names it after \"Разработка: \"")
set(TEMPERAMENT_HOMEPAGE "https://www.temperament.invalid/" CACHE STRING
    "The program's home page, as a URL (the About box shows it without https:// and the last /)")
set(TEMPERAMENT_CONTACT "info@temperament.invalid" CACHE STRING
    "The e-mail address users write to (the About box, the manual pages, the installers)")
set(TEMPERAMENT_APPSTREAM_ID "org.example.temperament" CACHE STRING
    "The AppStream component id, reverse-DNS under a domain the publisher holds")
set(TEMPERAMENT_MAINTAINER "Temperament developers <developers@example.org>" CACHE STRING
    "Who maintains the packages, as \"Name <address>\" (the .deb's Maintainer, the .rpm's Packager)")

# Who holds the copyright is no publisher's to change: the GNU GPL asks that a
# copy given out keeps the notices. It stands once, in packaging/copyright,
# whose first Copyright line gives the years and the holders.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/copyright TEMPERAMENT_COPYRIGHT_LINE
    REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: ([0-9, -]+) (.+)$" "\\1" TEMPERAMENT_COPYRIGHT_YEARS
    "${TEMPERAMENT_COPYRIGHT_LINE}")
string(REGEX REPLACE "^Copyright: ([0-9, -]+) (.+)$" "\\2" TEMPERAMENT_COPYRIGHT_HOLDER
    "${TEMPERAMENT_COPYRIGHT_LINE}")
# And the licence, which the metainfo, the .rpm and the installers state too.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/copyright TEMPERAMENT_LICENSE
    REGEX "^License: " LIMIT_COUNT 1)
string(REPLACE "License: " "" TEMPERAMENT_LICENSE "${TEMPERAMENT_LICENSE}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/packaging/copyright)

# The forms the files want: the home page as the About box shows it, the
# maintainer's name and address apart, and the title on the About box's two
# lines, broken at the space nearest its middle.
string(REGEX REPLACE "^[a-z]+://" "" TEMPERAMENT_HOMEPAGE_SHOWN "${TEMPERAMENT_HOMEPAGE}")
string(REGEX REPLACE "/$" "" TEMPERAMENT_HOMEPAGE_SHOWN "${TEMPERAMENT_HOMEPAGE_SHOWN}")
if(NOT TEMPERAMENT_MAINTAINER MATCHES "^([^<>]+) <([^<>@ ]+@[^<>@ ]+)>$")
    message(FATAL_ERROR "TEMPERAMENT_MAINTAINER is not \"Name <address>\": ${TEMPERAMENT_MAINTAINER}")
endif()
set(TEMPERAMENT_MAINTAINER_NAME "${CMAKE_MATCH_1}")
set(TEMPERAMENT_MAINTAINER_ADDRESS "${CMAKE_MATCH_2}")
# The cache variables as NAME=VALUE, for the test that builds the program
# with others (tests/packaging/check_identity.py).
set(TEMPERAMENT_IDENTITY)
foreach(name PUBLISHER PUBLISHER_RU HOMEPAGE CONTACT APPSTREAM_ID MAINTAINER)
    list(APPEND TEMPERAMENT_IDENTITY "TEMPERAMENT_${name}=${TEMPERAMENT_${name}}")
endforeach()
if(NOT TEMPERAMENT_APPSTREAM_ID MATCHES "^[a-zA-Z][a-zA-Z0-9_]*(\\.[a-zA-Z][a-zA-Z0-9_-]*)+$")
    message(FATAL_ERROR "TEMPERAMENT_APPSTREAM_ID is not a reverse-DNS id: ${TEMPERAMENT_APPSTREAM_ID}")
endif()

function(_temperament_break_title)
    string(LENGTH "${TEMPERAMENT_TITLE}" length)
    math(EXPR middle "${length} / 2")
    set(best -1)
    set(best_distance ${length})
    set(at 0)
    while(at LESS length)
        string(SUBSTRING "${TEMPERAMENT_TITLE}" ${at} 1 character)
        if(character STREQUAL " ")
            math(EXPR distance "${at} - ${middle}")
            if(distance LESS 0)
                math(EXPR distance "0 - ${distance}")
            endif()
            if(distance LESS best_distance)
                set(best ${at})
                set(best_distance ${distance})
            endif()
        endif()
        math(EXPR at "${at} + 1")
    endwhile()
    string(SUBSTRING "${TEMPERAMENT_TITLE}" 0 ${best} first)
    math(EXPR rest "${best} + 1")
    string(SUBSTRING "${TEMPERAMENT_TITLE}" ${rest} -1 second)
    set(TEMPERAMENT_TITLE_LINE1 "${first}" PARENT_SCOPE)
    set(TEMPERAMENT_TITLE_LINE2 "${second}" PARENT_SCOPE)
endfunction()
_temperament_break_title()

# temperament_xml_text(VALUE OUT): VALUE as XML character data or attribute text.
function(temperament_xml_text value out)
    string(REPLACE "&" "&amp;" value "${value}")
    string(REPLACE "<" "&lt;" value "${value}")
    string(REPLACE ">" "&gt;" value "${value}")
    string(REPLACE "\"" "&quot;" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
# The same values ready for an XML template (the About box's design, the
# metainfo): TEMPERAMENT_XML_<NAME>.
foreach(name TITLE TITLE_LINE1 TITLE_LINE2 PUBLISHER PUBLISHER_RU HOMEPAGE HOMEPAGE_SHOWN
             CONTACT COPYRIGHT_HOLDER)
    temperament_xml_text("${TEMPERAMENT_${name}}" TEMPERAMENT_XML_${name})
endforeach()

# temperament_roff_text(VALUE OUT): VALUE as a manual page's text, where a
# backslash or a hyphen means something else.
function(temperament_roff_text value out)
    string(REPLACE "\\" "\\e" value "${value}")
    string(REPLACE "-" "\\-" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
foreach(name HOMEPAGE CONTACT PUBLISHER)
    temperament_roff_text("${TEMPERAMENT_${name}}" TEMPERAMENT_ROFF_${name})
endforeach()
