#!/usr/bin/env bash
# Builds the .deb with CPack, reads its control fields and file list, then
# unpacks it and runs the checks of check_tree.sh on what a user would get.
# Usage: check_deb.sh BUILD_DIR SCRATCH_DIR VERSION APPSTREAM_ID
set -euo pipefail
build=$1
scratch=$2
version=$3
appstream_id=$4

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (package dpkg-dev)"

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -B "$scratch" -G DEB >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack did not build the package"; }
debs=("$scratch"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "built ${deb##*/}"

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
echo "Depends: $depends"
[ "$(field Package)" = temperament ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# Depends is a comma-separated list; a package may carry a version bound.
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation2 fonts-dejavu-core; do
    tr ',' '\n' <<<"$depends" | grep -Eq "^ *$needed( |$)" || fail "Depends lacks $needed"
done

listing=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for path in \
    ./usr/bin/temperament \
    ./usr/share/applications/temperament.desktop \
    ./usr/share/icons/hicolor/32x32/apps/temperament.png \
    ./usr/share/icons/hicolor/scalable/apps/temperament.svg \
    "./usr/share/metainfo/$appstream_id.metainfo.xml"; do
    grep -qxF "$path" <<<"$listing" || fail "the package lacks $path"
done
outside=$(grep -v '^\./usr/' <<<"$listing" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"

root=$scratch/root
dpkg -x "$deb" "$root"
# What the package ships is stripped: debug information stays in the build.
! readelf -S "$root/usr/bin/temperament" | grep -q '\.debug_info' ||
    fail "the packaged binary still carries debug information"
exec "$(dirname "$0")/check_tree.sh" "$root" "$appstream_id"
