# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DDESIGN=Unit1.ui -DBARE=out.ui -P bare_design.cmake: the design with
# the toolkit's classes taken back to the Qt classes they extend.
file(READ ${DESIGN} design)
string(REGEX MATCHALL "<customwidget>[^\n]*\n[^<]*<class>[A-Za-z]+</class>[^<]*<extends>[A-Za-z]+</extends>"
       custom "${design}")
foreach(entry IN LISTS custom)
    string(REGEX REPLACE ".*<class>([A-Za-z]+)</class>.*<extends>([A-Za-z]+)</extends>.*" "\\1;\\2"
           pair "${entry}")
    list(GET pair 0 ours)
    list(GET pair 1 qt)
    string(REPLACE "class=\"${ours}\"" "class=\"${qt}\"" design "${design}")
endforeach()
string(REGEX REPLACE " *<customwidgets>.*</customwidgets>\n" "" design "${design}")
file(WRITE ${BARE} "${design}")
