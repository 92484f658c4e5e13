#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the source and binary packages from debian/ (dpkg-buildpackage),
# reads the .deb's control fields and file list, puts both packages through
# lintian, then unpacks the .deb and runs the checks of check_tree.sh on what
# a user would get.
# Usage: check_deb.sh SOURCE_DIR SCRATCH_DIR VERSION APPSTREAM_ID
set -euo pipefail
source_dir=$(realpath "$1")
scratch=$(realpath -m "$2")
version=$3
appstream_id=$4
source "$(dirname "$0")/package.sh"

build_deb "$source_dir" "$scratch"

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
echo "Depends: $depends"
[ "$(field Package)" = temperament ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

# Depends names the packages of the libraries the program links, as this
# release calls them (libqt6core6 on Debian 12, libqt6core6t64 on 13), and
# the project's list of what it loads by name: nothing else, nothing less.
# A library's package is the one that holds the file the dynamic linker
# loads for its soname here (dpkg may know it under /lib or /usr/lib).
root=$scratch/root
dpkg -x "$deb" "$root"
program=$root/usr/bin/temperament
linked=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$linked" ] || fail "the program links no library"
loaded=$(ldd "$program")
holder() { { dpkg -S "$1" 2>/dev/null || true; } | sed 's/:.*//; s/, .*//' | head -n 1; }
expected=
while read -r soname; do
    path=$(awk -v name="$soname" '$1 == name && $2 == "=>" { print $3 }' <<<"$loaded")
    [ -n "$path" ] || fail "the dynamic linker finds no $soname here"
    owner=$(holder "$path")
    [ -n "$owner" ] || owner=$(holder "${path#/usr}")
    [ -n "$owner" ] || owner=$(holder "/usr$path")
    [ -n "$owner" ] || fail "no package holds $path ($soname)"
    echo "  $soname: $owner"
    expected+="$owner"$'\n'
done <<<"$linked"
runtime=$(sed 's/#.*//; s/[[:space:]]//g; /^$/d' "$source_dir/packaging/runtime-packages")
expected=$(printf '%s\n%s\n' "$expected" "$runtime" | sed '/^$/d' | sort -u)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | sed '/^$/d' | sort -u)
[ "$names" = "$expected" ] || fail "Depends names
$names
where the linked libraries' packages and packaging/runtime-packages give
$expected"
# debian/control names the loaded-by-name packages in its own words: they
# are the list's.
control=$(sed -n '/^Package: temperament$/,/^$/p' "$source_dir/debian/control" |
    sed -n '/^Depends:/,/^[^ #]/p' | sed '1d; /^[^ ]/d; s/[ ,]//g; /^\$/d; /^#/d' | sort)
[ "$control" = "$(sort <<<"$runtime")" ] ||
    fail "debian/control's Depends name '$(echo $control)', packaging/runtime-packages '$(echo $runtime)'"

listing=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
while read -r path; do
    grep -qxF ".$path" <<<"$listing" || fail "the package lacks $path"
done < <(package_paths "$appstream_id")
outside=$(grep -v '^\./usr/' <<<"$listing" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"

# The source and the binary package, to the pedantic tags: each one met so
# far has had a fix (debian/source/lintian-overrides says why for the one
# left).
echo "lintian --pedantic ${changes##*/}"
lintian --fail-on error,warning,info,pedantic --info --pedantic "$changes" |
    tee "$scratch/lintian.log" || fail "lintian found something"
! grep -F 'hardening-' "$scratch/lintian.log" || fail "lintian finds the binary unhardened"

check_stripped "$root/usr/bin/temperament"
# Debian's hardening, as hardening-check sees it. Control-flow protection
# it looks for in a note the linker writes only when every object carries
# it, and Debian 12's start-up objects do not (its own dpkg fails the same
# check); the compiler's part of it is in cmake/Hardening.cmake. Branch
# protection is arm64's (pointer authentication and BTI): Debian 13's
# hardening-check asks for it on every architecture, where x86's own is the
# control-flow protection above.
skipped=(--nocfprotection)
options=$(hardening-check --help 2>&1 || true)
if [ "$(dpkg --print-architecture)" != arm64 ] && grep -q -- --nobranchprotection <<<"$options"; then
    skipped+=(--nobranchprotection)
fi
hardening-check "${skipped[@]}" "$root/usr/bin/temperament" || fail "hardening-check failed"
# A version raised without a changelog entry for it would ship a changelog
# that stops one release short.
zcat "$root/usr/share/doc/temperament/changelog.gz" >"$scratch/changelog"
[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's latest entry is not for version $version"
# Software centres show the metainfo's releases: the changelog's, newest first.
metainfo=$root/usr/share/metainfo/$appstream_id.metainfo.xml
latest=$(grep -m1 -o '<release version="[^"]*" date="[^"]*"' "$metainfo" || true)
# The day as the entry gives it, whatever its time zone.
entry_day() { date -d "$(dpkg-parsechangelog -l "$1" -S Date | awk '{ print $2, $3, $4 }')" "$2"; }
changelog_date=$(entry_day "$scratch/changelog" +%F)
[ "$latest" = "<release version=\"$version\" date=\"$changelog_date\"" ] ||
    fail "the metainfo's latest release is '$latest', the changelog's $version of $changelog_date"
[ "$(grep -c '<release ' "$metainfo")" = "$(dpkg-parsechangelog -l "$scratch/changelog" --all -S Version | wc -l)" ] ||
    fail "the metainfo and the changelog count different releases"
exec "$(dirname "$0")/check_tree.sh" "$root" "$appstream_id"
