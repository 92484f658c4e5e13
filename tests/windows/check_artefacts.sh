#!/bin/sh
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# check_artefacts.sh EXE INSTALLER ZIP MSI -- FOLDER...: the Windows packages
# are what a teacher needs. The exe: a 64-bit GUI program (no console
# window), stripped, with the icon as its resource IDI_ICON1, and needing no
# DLL but Windows' own (no Qt, C++ or threads runtime beside it). The
# installer: 64-bit. The .zip: the very exe, with the licence, the libraries'
# notices and where their sources are (COPYING.txt, NOTICES.txt, SOURCE.txt),
# as the installers lay them beside it. And no artefact, nor any
# file packed in one, names a FOLDER of the build machine (the sources, the
# build, the cache that holds Qt for Windows), in bytes or in UTF-16.
set -eu
exe="$1" installer="$2" zip="$3" msi="$4"
shift 4
[ "${1:-}" = -- ] && shift
objdump=x86_64-w64-mingw32-objdump
fail() { echo "FAILED: $*" >&2; exit 1; }

headers=$("$objdump" -p "$exe")
echo "$headers" | grep -q 'Subsystem.*(Windows GUI)' || fail "$exe is not a GUI program"
echo "$headers" | grep -q 'Entry: name: .*IDI_ICON1' || fail "$exe has no icon resource IDI_ICON1"
"$objdump" -t "$exe" | grep -q 'no symbols' || fail "$exe is not stripped"
foreign=$(echo "$headers" | sed -n 's/^\s*DLL Name: //p' |
    grep -i -E '^(lib|qt)|gcc|stdc|pthread|mingw' || true)
[ -z "$foreign" ] || fail "$exe needs DLLs that Windows does not have: $foreign"

file "$installer" | grep -q 'PE32+ executable (GUI) x86-64' ||
    fail "$installer is no 64-bit Windows program: $(file -b "$installer")"

listing=$(unzip -Z1 "$zip" | tr '\n' ' ')
wanted="COPYING.txt NOTICES.txt SOURCE.txt temperament.exe "
[ "$listing" = "$wanted" ] || fail "$zip holds $listing instead of $wanted"
unzip -p "$zip" temperament.exe | cmp -s - "$exe" || fail "the exe in $zip is not $exe"
unzip -p "$zip" COPYING.txt | tr -d '\r' | grep -q "GNU GENERAL PUBLIC LICENSE" ||
    fail "COPYING.txt in $zip is not the GPL"
unzip -p "$zip" NOTICES.txt | grep -q "qtbase" || fail "NOTICES.txt in $zip has no notice of Qt's"
unzip -p "$zip" SOURCE.txt | grep -q "https://snapshot.debian.org/package/qt6-base/" ||
    fail "SOURCE.txt in $zip does not say where Qt's source is"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
for packed in "$installer" "$msi" "$zip"; do
    7zz x -y -o"$unpacked/$(basename "$packed")" "$packed" >/dev/null ||
        fail "7-Zip could not unpack $packed"
done
for folder in "$@"; do
    find "$exe" "$installer" "$zip" "$msi" "$unpacked" -type f | while read -r artefact; do
        if { strings -a "$artefact"; strings -a -e l "$artefact"; } | grep -F -q "$folder"; then
            fail "${artefact#"$unpacked/"} names the build machine's folder $folder"
        fi
    done
done
echo passed
