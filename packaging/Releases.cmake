# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The changelog is the one account of the releases: the AppStream metainfo's
# <releases> and the .rpm's %changelog are made from its entries, so a new
# entry reaches software centres and rpm users alike. Read at configure time.

# The entries of a Debian changelog, newest first, as dpkg-parsechangelog
# reads them: for each index i, TEMPERAMENT_RELEASE_<i>_{VERSION,DATE,AUTHOR,
# ITEMS}, with DATE as written ("Tue, 22 Dec 2026 04:12:48 +0000") and ITEMS a
# list of the entry's items, each one line. TEMPERAMENT_RELEASES is the list
# of indexes. Every build of this tree runs on Debian, with dpkg-dev among
# its packages (scripts/common.sh): no reader of our own stands in for it.
find_program(TEMPERAMENT_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
function(temperament_read_changelog file)
    # In the C locale: perl warns of a locale the machine lacks, and
    # dpkg-parsechangelog would word its own warnings in the builder's language.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 LANGUAGE=
                ${TEMPERAMENT_DPKG_PARSECHANGELOG} -l ${file} --format rfc822 --all
        OUTPUT_VARIABLE content ERROR_VARIABLE complaints RESULT_VARIABLE status)
    # Its warnings (an entry out of form, a bad date) are taken as faults.
    if(NOT status EQUAL 0 OR complaints MATCHES "dpkg-parsechangelog: ")
        message(FATAL_ERROR "dpkg-parsechangelog on ${file}: ${complaints}")
    endif()
    # A semicolon would split a CMake list: it travels as a stand-in.
    string(REPLACE ";" "${_temperament_semicolon}" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(releases)
    set(index -1)
    # One stanza an entry; its Changes field is the entry's text, each line
    # indented by one space more than in the changelog.
    foreach(line IN LISTS lines)
        if(line MATCHES "^Version: (.+)$")
            math(EXPR index "${index} + 1")
            list(APPEND releases ${index})
            set(version_${index} ${CMAKE_MATCH_1})
            set(items_${index})
        elseif(line MATCHES "^Maintainer: (.+)$")
            set(author_${index} "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^Date: (.+)$")
            set(date_${index} "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^   \\* (.*)$")
            list(APPEND items_${index} "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^     (.*)$")
            # A continuation joins the item it continues.
            list(POP_BACK items_${index} item)
            list(APPEND items_${index} "${item} ${CMAKE_MATCH_1}")
        endif()
    endforeach()
    if(index EQUAL -1)
        message(FATAL_ERROR "${file} has no entries")
    endif()
    foreach(i IN LISTS releases)
        list(LENGTH items_${i} count)
        if(count EQUAL 0)
            message(FATAL_ERROR "${file}: the entry for ${version_${i}} has no items")
        endif()
        set(TEMPERAMENT_RELEASE_${i}_VERSION ${version_${i}} PARENT_SCOPE)
        set(TEMPERAMENT_RELEASE_${i}_DATE ${date_${i}} PARENT_SCOPE)
        set(TEMPERAMENT_RELEASE_${i}_AUTHOR ${author_${i}} PARENT_SCOPE)
        set(TEMPERAMENT_RELEASE_${i}_ITEMS "${items_${i}}" PARENT_SCOPE)
    endforeach()
    set(TEMPERAMENT_RELEASES ${releases} PARENT_SCOPE)
endfunction()

string(ASCII 30 _temperament_semicolon)

# "Tue, 22 Dec 2026 04:12:48 +0000": its parts, and the date as ISO 8601.
function(_temperament_date date prefix)
    if(NOT date MATCHES "^([A-Z][a-z][a-z]), ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        message(FATAL_ERROR "a changelog date not as Debian writes it: ${date}")
    endif()
    set(weekday ${CMAKE_MATCH_1})
    set(day ${CMAKE_MATCH_2})
    set(month ${CMAKE_MATCH_3})
    set(year ${CMAKE_MATCH_4})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${month} month_index)
    math(EXPR month_number "${month_index} + 1")
    string(LENGTH "${day}" day_length)
    set(padded_day ${day})
    if(day_length EQUAL 1)
        set(padded_day 0${day})
    endif()
    if(month_number LESS 10)
        set(month_number 0${month_number})
    endif()
    set(${prefix}_ISO "${year}-${month_number}-${padded_day}" PARENT_SCOPE)
    # rpm's own form: "Tue Dec 22 2026".
    set(${prefix}_RPM "${weekday} ${month} ${padded_day} ${year}" PARENT_SCOPE)
endfunction()

# temperament_release_date(INDEX OUT): the date of entry INDEX as ISO 8601.
function(temperament_release_date index out)
    _temperament_date("${TEMPERAMENT_RELEASE_${index}_DATE}" date)
    set(${out} ${date_ISO} PARENT_SCOPE)
endfunction()

# An item as XML text (temperament_xml_text, cmake/Identity.cmake), its
# semicolons back.
function(_temperament_xml_escape text out)
    string(REPLACE "${_temperament_semicolon}" ";" text "${text}")
    temperament_xml_text("${text}" text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# temperament_metainfo_with_releases(SOURCE OUTPUT): SOURCE with a
# <releases> element made from the changelog before its </component>.
function(temperament_metainfo_with_releases source output)
    set(xml "  <releases>\n")
    foreach(i IN LISTS TEMPERAMENT_RELEASES)
        _temperament_date("${TEMPERAMENT_RELEASE_${i}_DATE}" date)
        string(APPEND xml "    <release version=\"${TEMPERAMENT_RELEASE_${i}_VERSION}\" "
                          "date=\"${date_ISO}\">\n      <description>\n")
        set(items "${TEMPERAMENT_RELEASE_${i}_ITEMS}")
        list(LENGTH items count)
        if(count GREATER 1)
            string(APPEND xml "        <ul>\n")
        endif()
        foreach(item IN LISTS items)
            _temperament_xml_escape("${item}" item)
            if(count GREATER 1)
                string(APPEND xml "          <li>${item}</li>\n")
            else()
                string(APPEND xml "        <p>${item}</p>\n")
            endif()
        endforeach()
        if(count GREATER 1)
            string(APPEND xml "        </ul>\n")
        endif()
        string(APPEND xml "      </description>\n    </release>\n")
    endforeach()
    string(APPEND xml "  </releases>\n")
    file(READ ${source} metainfo)
    if(metainfo MATCHES "<releases>")
        message(FATAL_ERROR "${source} has <releases> of its own: they come from the changelog")
    endif()
    string(REPLACE "</component>" "${xml}</component>" metainfo "${metainfo}")
    file(CONFIGURE OUTPUT ${output} CONTENT "${metainfo}" @ONLY)
endfunction()

# temperament_rpm_changelog(OUTPUT RELEASE): the entries as rpm's %changelog
# has them, each version as the rpm of that RELEASE carries it.
function(temperament_rpm_changelog output release)
    set(text)
    foreach(i IN LISTS TEMPERAMENT_RELEASES)
        _temperament_date("${TEMPERAMENT_RELEASE_${i}_DATE}" date)
        if(text)
            string(APPEND text "\n")
        endif()
        string(APPEND text "* ${date_RPM} ${TEMPERAMENT_RELEASE_${i}_AUTHOR} - "
                           "${TEMPERAMENT_RELEASE_${i}_VERSION}-${release}\n")
        foreach(item IN LISTS TEMPERAMENT_RELEASE_${i}_ITEMS)
            # A % would start an rpm macro.
            string(REPLACE "%" "%%" item "${item}")
            string(REPLACE "${_temperament_semicolon}" ";" item "${item}")
            string(APPEND text "- ${item}\n")
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
endfunction()
