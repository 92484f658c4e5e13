#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The .deb on a machine that has never seen the program: a minimal Debian
# (clean_base.sh) of SUITE, bookworm (12) or trixie (13), gets the .deb
# built here through apt, without recommended packages, runs it under its
# own Xvfb as an ordinary user, and purges it. Built on Debian 12 and put on
# trixie, it is the older release's package on the newer one, which takes it
# through the t64 libraries' Provides. The first window must come up with
# nothing on the error output; every font, catalogue and plugin the program
# loads must come from a package the .deb depends on; and the purge must take
# every path of the package with it. The base and the packages apt fetched
# stay in the cache, outside the checkout.
# Usage: clean_system.sh SOURCE_DIR SCRATCH_DIR [SUITE]
set -euo pipefail
source_dir=$(realpath "$1")
scratch=$(realpath -m "$2")
suite=${3:-bookworm}
cache=$HOME/.cache/temperament/clean-system
here=$(dirname "$0")
source "$here/package.sh"
source "$here/clean_base.sh"

# Exit status 77: CTest's skip (SKIP_RETURN_CODE).
[ "$(id -u)" -eq 0 ] || { echo "SKIP: a chroot needs root"; exit 77; }
if [ "$suite" != "$CLEAN_BASE_SUITE" ]; then
    # A release this machine's apt does not use, from the same archive.
    CLEAN_BASE_ARCHIVE=$(apt_archive) || fail "no Debian $CLEAN_BASE_SUITE archive in apt's sources"
    CLEAN_BASE_SUITE=$suite
fi

title="Методика диагностики темперамента Айзенка"
# What the program loads by name, no linker having seen it, and the package
# each comes from (@SONAME: whichever package holds that library on this
# release): each package must be one of the .deb's Depends. Debian 13 keeps
# Liberation Sans 2 in fonts-liberation, under liberation/, and
# fonts-liberation2 is the empty package that brings it there.
loaded_by_name=(
    "/usr/share/fonts/truetype/liberation*/LiberationSans-Regular.ttf fonts-liberation2"
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf fonts-dejavu-core"
    "/usr/share/qt6/translations/qtbase_ru.qm qt6-translations-l10n"
    "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins/platforms/libqxcb.so @libQt6Gui.so.6"
    "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins/platforms/libqwayland-generic.so qt6-wayland"
)
# Where such files live; whatever the program loads from there is checked too.
loaded_by_name_dirs='^/usr/(share/fonts|share/qt6/translations|lib/[^/]+/qt6/plugins)/'

build_deb "$source_dir" "$scratch/deb"
clean_base "$cache"

root=$scratch/root
# Each release its own: their packages differ, and two runs may go at once.
archives=$cache/apt-archives-$suite
cleanup() {
    for mount in var/cache/apt/archives dev/shm dev proc; do
        ! mountpoint -q "$root/$mount" || umount -l "$root/$mount"
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
rm -rf --one-file-system "$root"
mkdir -p "$root" "$archives/partial"
tar -C "$root" -xf "$base_tar"
# A system's root is open to all: apt's own user and the pupil go through it.
chmod 755 "$root"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/dev/shm"
# Fetched packages are kept between runs; apt checks each against its lists.
mount --bind "$archives" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

echo "apt-get install ./${deb##*/} (no recommended packages)"
cp "$deb" "$root/tmp/"
in_root apt-get -qq update
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "/tmp/${deb##*/}" >"$scratch/install.log" 2>&1 ||
    { tail -n 30 "$scratch/install.log"; fail "apt could not install the .deb"; }
echo "packages set up: $(grep -c '^Setting up' "$scratch/install.log")"

# The table's files, in this Debian: there, and from the package named.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
relation() {
    in_root dpkg-query -W -f "\${$1}" "$2" 2>/dev/null | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//'
}
# An empty package that only brings another in (Debian 13's fonts-liberation2):
# it ships nothing but its own documentation.
transitional() {
    local path listing
    listing=$(in_root dpkg -L "$1" 2>/dev/null) || return 1
    while read -r path; do
        case $path in /usr/share/doc/*) continue ;; esac
        [ -d "$root$path" ] && [ ! -L "$root$path" ] && continue
        return 1
    done <<<"$listing"
}
# PACKAGE is REQUIRED, or what the transitional REQUIRED brings in.
is_or_brings() {
    [ -n "$1" ] || return 1
    [ "$1" = "$2" ] && return 0
    transitional "$2" && relation Depends "$2" | grep -qxF "$1"
}
# A package in Depends, one that provides a package in Depends (Debian 13's
# libqt6core6t64 for 12's libqt6core6), or one that a transitional package
# in Depends brings.
depends_on() {
    local provided required
    [ -n "$1" ] || return 1
    grep -qxF "$1" <<<"$depends" && return 0
    provided=$(relation Provides "$1")
    [ -n "$provided" ] && grep -qxFf <(printf '%s\n' "$provided") <<<"$depends" && return 0
    while read -r required; do
        [ -n "$required" ] && [ "$required" != "$1" ] && is_or_brings "$1" "$required" && return 0
    done <<<"$depends"
    return 1
}
owner() { in_root dpkg -S "$1" 2>/dev/null | sed 's/:.*//; s/, /\n/g' | head -n 1; }
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
found_by_name=()
for row in "${loaded_by_name[@]}"; do
    read -r pattern package <<<"$row"
    case $package in
    @*) package=$(owner "/usr/lib/$multiarch/${package#@}") ;;
    esac
    file=$(compgen -G "$root$pattern" | head -n 1 || true)
    [ -n "$file" ] || fail "$pattern is not on the system after the install"
    file=${file#"$root"}
    found_by_name+=("$file")
    from=$(owner "$file")
    is_or_brings "$from" "$package" || fail "$file comes from '$from', not $package"
    depends_on "$from" || fail "$file comes from $from, which the .deb does not depend on"
    echo "  $file: $from (a Depends$([ "$from" = "$package" ] || echo ", through $package"))"
done

# An ordinary user, as a teacher's account is, in a session of its own
# under the system's own X server (clean_session.sh).
in_root useradd --create-home --shell /bin/sh pupil
cp "$here/clean_session.sh" "$root/tmp/session.sh"
unshare --net chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    bash /tmp/session.sh pupil "$title" /tmp/session >"$scratch/session.log" 2>&1 ||
    { cat "$scratch/session.log"; fail "the session in the clean system failed"; }
cat "$scratch/session.log"
session=$root/tmp/session
cp "$session/stderr" "$session/loaded" "$scratch/"
convert "xwd:$session/screen.xwd" "$scratch/first-window.png"
echo "picture: $scratch/first-window.png"
if [ -s "$scratch/stderr" ]; then
    cat "$scratch/stderr"
    fail "the program wrote to its error output"
fi
echo "error output: empty"

# Everything it loaded of what lives where fonts, catalogues and plugins do.
opened=$(grep -E "$loaded_by_name_dirs" "$scratch/loaded" || true)
[ -n "$opened" ] || fail "the program has loaded no font, catalogue or plugin"
count=0
while read -r file; do
    package=$(owner "$file")
    depends_on "$package" ||
        fail "the program loads $file from '${package:-no package}', not a package the .deb depends on"
    echo "  loaded $file: $package"
    count=$((count + 1))
done <<<"$opened"
echo "files loaded by name: $count, each from a package in Depends"
for file in "${found_by_name[@]:0:4}"; do
    case $file in
    *DejaVuSerif*) ;; # only the About box draws with it
    *) grep -qxF "$file" <<<"$opened" || fail "the program did not load $file" ;;
    esac
done

# The purge takes every file of the package, and every folder no other
# package of the system shares.
paths=$(dpkg-deb -c "$deb" | awk '{ print substr($NF, 2) }' | grep -v '^/$')
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q temperament >"$scratch/purge.log" 2>&1 ||
    { cat "$scratch/purge.log"; fail "apt could not purge the package"; }
left=
while read -r path; do
    path=${path%/}
    [ -e "$root$path" ] || continue
    [ -d "$root$path" ] && [ -n "$(owner "$path")" ] && continue
    left+=" $path"
done <<<"$paths"
[ -z "$left" ] || fail "the purge left:$left"
in_root dpkg-query -W temperament 2>/dev/null | grep -q . && fail "dpkg still knows the package"
echo "purge: none of the package's $(wc -l <<<"$paths") paths left"
