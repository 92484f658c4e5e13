# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced: what every run of Wine in the tests shares.
# The 64-bit loader itself: Debian's "wine" wrapper asks for the 32-bit one.
WINE=/usr/lib/wine/wine64
export WINELOADER="$WINE"
export WINEDEBUG=-all
# No download prompts for .NET or the HTML engine, and no menu entries or
# file associations written into the Linux user's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
