#!/bin/sh
# check_artefacts.sh EXE INSTALLER ZIP MSI -- FOLDER...: the Windows packages
# are what a teacher needs. The exe: a 64-bit GUI program (no console
# window), stripped, with the icon as its resource IDI_ICON1, and needing no
# DLL but Windows' own (no Qt, C++ or threads runtime beside it). The
# installer: 64-bit. The .zip: the very exe, alone. And no artefact, nor any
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

listing=$(unzip -Z1 "$zip")
[ "$listing" = temperament.exe ] || fail "$zip holds $listing instead of temperament.exe alone"
unzip -p "$zip" temperament.exe | cmp -s - "$exe" || fail "the exe in $zip is not $exe"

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
