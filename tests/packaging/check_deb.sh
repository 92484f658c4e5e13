#!/usr/bin/env bash
# Builds the .deb with CPack, reads its control fields and file list, puts it
# through lintian, then unpacks it and runs the checks of check_tree.sh on
# what a user would get.
# Usage: check_deb.sh BUILD_DIR SCRATCH_DIR VERSION APPSTREAM_ID
set -euo pipefail
build=$1
scratch=$2
version=$3
appstream_id=$4
source "$(dirname "$0")/package.sh"

for tool in dpkg-shlibdeps dpkg-parsechangelog lintian hardening-check; do
    command -v "$tool" >/dev/null || fail "$tool is missing (packages dpkg-dev, lintian, devscripts)"
done

build_package "$build" "$scratch" DEB deb
deb=$package

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
echo "Depends: $depends"
[ "$(field Package)" = temperament ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# Depends is a comma-separated list; a package may carry a version bound.
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation2 fonts-dejavu-core \
    qt6-translations-l10n qt6-wayland; do
    tr ',' '\n' <<<"$depends" | grep -Eq "^ *$needed( |$)" || fail "Depends lacks $needed"
done

listing=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
while read -r path; do
    grep -qxF ".$path" <<<"$listing" || fail "the package lacks $path"
done < <(package_paths "$appstream_id")
outside=$(grep -v '^\./usr/' <<<"$listing" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"

# Errors and warnings alike: each one left so far has had a fix.
echo "lintian ${deb##*/}"
lintian --fail-on error,warning --info --pedantic "$deb" | tee "$scratch/lintian.log" ||
    fail "lintian found errors or warnings"
! grep -F 'hardening-' "$scratch/lintian.log" || fail "lintian finds the binary unhardened"

root=$scratch/root
dpkg -x "$deb" "$root"
check_stripped "$root/usr/bin/temperament"
# Debian's hardening, as hardening-check sees it. Control-flow protection
# it looks for in a note the linker writes only when every object carries
# it, and Debian 12's start-up objects do not (its own dpkg fails the same
# check); the compiler's part of it is in cmake/Hardening.cmake.
hardening-check --nocfprotection "$root/usr/bin/temperament" || fail "hardening-check failed"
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
