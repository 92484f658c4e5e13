#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks an installed tree (a DESTDIR or an unpacked .deb) the way a desktop
# would use it: the entry and the metainfo must validate, and every name one
# file gives (binary, icon, desktop id) must exist where the others expect it.
# Usage: check_tree.sh ROOT APPSTREAM_ID
set -euo pipefail
root=$1
appstream_id=$2
usr=$root/usr
desktop=$usr/share/applications/temperament.desktop
metainfo=$usr/share/metainfo/$appstream_id.metainfo.xml
copyright=$usr/share/doc/temperament/copyright

fail() { echo "FAIL: $*" >&2; exit 1; }

for file in "$desktop" "$metainfo" "$copyright"; do
    [ -f "$file" ] || fail "not installed: ${file#"$root"}"
done

echo "desktop-file-validate ${desktop#"$root"}"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejected the entry"
# appstreamcli VERB ARG...: the validator's report, which must hold no
# error, warning or note but the one each release makes of the developer:
# the metainfo names it both ways, <developer> (AppStream 1.0, Debian 13)
# and <developer_name> (what Debian 12's software centres read), and each
# validator notes the tag it does not take.
validate() {
    local report
    report=$(appstreamcli "$@" --no-net --strict 2>&1 || true)
    echo "$report"
    ! grep -E '^[EWI]: ' <<<"$report" |
        grep -Ev '^I: [^ ]+ (unknown-tag developer|developer-name-tag-deprecated)$' >&2 || return 1
    echo "(accepted: nothing but this release's note on the developer tag)"
}
echo "appstreamcli validate ${metainfo#"$root"}"
validate validate --pedantic "$metainfo" || fail "appstreamcli rejected the metainfo"

key() { sed -n "s/^$1=//p" "$desktop"; }
exec_name=$(key Exec)
icon_name=$(key Icon)
[ -x "$usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an executable in /usr/bin"
head -c 4 "$usr/bin/$exec_name" | grep -q $'^\x7fELF' || fail "/usr/bin/$exec_name is not a program"
# The program names its windows' class and its desktop file "temperament".
[ "$(key StartupWMClass)" = temperament ] || fail "StartupWMClass is not temperament"

png=$usr/share/icons/hicolor/32x32/apps/$icon_name.png
svg=$usr/share/icons/hicolor/scalable/apps/$icon_name.svg
[ -f "$png" ] || fail "Icon=$icon_name has no 32x32 PNG"
[ -f "$svg" ] || fail "Icon=$icon_name has no scalable SVG"
# A theme directory promises its size: after the PNG signature comes the
# IHDR chunk with width and height as big-endian 32-bit numbers.
read -r -a head <<<"$(od -An -tu1 -N24 -w24 "$png")"
[ "${head[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || fail "the 32x32 icon is not a PNG"
size=$((head[18] * 256 + head[19]))x$((head[22] * 256 + head[23]))
[ "$size" = 32x32 ] || fail "the 32x32 icon is $size"
grep -q '<svg' "$svg" || fail "the scalable icon is not an SVG"

# The copyright file is machine-readable (Debian's copyright format 1.0),
# covers every file, and names the licence the metainfo also states.
head -n 1 "$copyright" |
    grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file does not start with the format 1.0 header"
files_paragraph=$(awk '/^Files: \*$/ { on = 1 } on && /^$/ { exit } on' "$copyright")
grep -q '^Copyright: .' <<<"$files_paragraph" || fail "the copyright file's Files: * has no Copyright"
licence=$(sed -n 's/^License: //p' <<<"$files_paragraph")
[ -n "$licence" ] || fail "the copyright file's Files: * has no License"
grep -qF "<project_license>$licence</project_license>" "$metainfo" ||
    fail "the metainfo's project_license is not the copyright file's '$licence'"

# The tree check also follows the metainfo's launchable to the desktop entry.
validate validate-tree "$root" ||
    fail "appstreamcli rejected the tree (is the launchable's desktop entry there?)"
echo "tree OK: $root"
