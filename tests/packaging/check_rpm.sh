#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the .rpm with CPack, reads its header, file list and requirements,
# then unpacks it and runs the checks of check_tree.sh on what a user of an
# rpm-based distribution would get.
# Usage: check_rpm.sh BUILD_DIR SCRATCH_DIR VERSION APPSTREAM_ID SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$2
version=$3
appstream_id=$4
source_dir=$(realpath "$5")
source "$(dirname "$0")/package.sh"

build_package "$build" "$scratch" RPM rpm
rpm=$package

tag() { rpm -qp --qf "%{$1}" "$rpm"; }
[ "$(tag NAME)" = temperament ] || fail "Name is '$(tag NAME)'"
[ "$(tag VERSION)" = "$version" ] || fail "Version is '$(tag VERSION)', not $version"
[ "$(tag ARCH)" = "$(uname -m)" ] || fail "Architecture is '$(tag ARCH)'"
# The licence is stated once, in the copyright file every package carries.
licence=$(sed -n '/^Files: \*$/,/^$/s/^License: //p' "$source_dir/debian/copyright")
[ "$(tag LICENSE)" = "$licence" ] || fail "License is '$(tag LICENSE)', not '$licence'"
[ "$(tag PREFIXES)" = "(none)" ] ||
    fail "the package is relocatable (to $(tag PREFIXES)): desktops would not find its entry"

# The changelog is the Debian one's, in rpm's form, as the build signs it
# (packaging/CMakeLists.txt): its latest entry is the version's (with the
# rpm's release, as rpm wants it), of the same day.
changelog=$build/packaging/changelog
latest=$(rpm -qp --changelog "$rpm" | head -n 1)
# The day as the entry gives it, whatever its time zone.
day=$(dpkg-parsechangelog -l "$changelog" -S Date | awk '{ print $2, $3, $4 }')
expected="* $(date -d "$day" '+%a %b %d %Y') "
expected+="$(dpkg-parsechangelog -l "$changelog" -S Maintainer) - $version-$(tag RELEASE)"
[ "$latest" = "$expected" ] || fail "the .rpm's latest changelog entry is '$latest', not '$expected'"

# rpmlint finds nothing but the missing signature, which a distribution's
# build adds. Debian's rpmlint comes with no configuration of a
# distribution's, so two of its settings are those every rpm distribution
# has: the licence is valid where it is an SPDX id (the SPDX list of
# python3-license-expression says so); manual pages are compressed with
# gzip, as rpmbuild's brp-compress does. Two findings are wrong, and
# dropped: rpmlint 2.4 collects a manual page's section where it
# means its name, and so finds no page for any binary (package_paths holds
# the page); and the English dictionary of Debian 13 knows "extraversion",
# Eysenck's own term, only as "extroversion".
/usr/bin/python3 -c 'import sys
from license_expression import get_spdx_licensing
errors = get_spdx_licensing().validate(sys.argv[1]).errors
sys.exit("; ".join(errors) or None)' "$(tag LICENSE)" || fail "License '$(tag LICENSE)' is no SPDX id"
rpmlint_config=$scratch/rpmlint.toml
{
    printf 'ValidLicenses = ["%s"]\nCompressExtension = "gz"\n' "$(tag LICENSE)"
    printf 'Filters = ["spelling-error [(].extraversion."'
    if rpmlint --version | grep -qx '2\.4\..*'; then
        printf ', "no-manual-page-for-binary temperament$"'
    fi
    printf ']\n'
} >"$rpmlint_config"
lint=$(rpmlint --config "$rpmlint_config" "$rpm" 2>&1 || true)
echo "$lint"
findings=$(grep -E '^[^ ]+: [EW]: ' <<<"$lint" | grep -v ': E: no-signature$' || true)
[ -z "$findings" ] || fail "rpmlint finds: $findings"
grep -qE '^ *1 packages and 0 specfiles checked; 1 errors, 0 warnings,' <<<"$lint" ||
    fail "rpmlint did not check the package as expected"

# Every entry with its mode, so that directories can be told from files.
entries=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm")
listing=$(awk '{ print $2 }' <<<"$entries")
while read -r path; do
    grep -qxF "$path" <<<"$listing" || fail "the package lacks $path"
done < <(package_paths "$appstream_id")
outside=$(grep -v '^/usr/' <<<"$listing" || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"
# Directories such as /usr/share/icons/hicolor belong to the distribution;
# the package owns only its own documentation folder.
owned=$(awk '/^d/ { print $2 }' <<<"$entries" | grep -vx /usr/share/doc/temperament || true)
[ -z "$owned" ] || fail "the package claims shared directories: $owned"

requires=$(rpm -qp --requires "$rpm")
echo "Requires:"
sed 's/^/  /' <<<"$requires"
# rpm marks the sonames of 64-bit libraries so.
if [ "$(getconf LONG_BIT)" = 64 ]; then abi='(64bit)' abi_pattern='\(64bit\)'; else abi='' abi_pattern=''; fi
# A soname (any version node), a font, or rpm's own capabilities: a package
# name from one distribution would leave every other one unsatisfied.
odd=$(grep -Ev "^(lib[^ ()]+\.so\.[0-9]+\([^ ()]*\)$abi_pattern|font\([a-z:=-]+\)|rpmlib\(.*|rtld\(GNU_HASH\))$" \
    <<<"$requires" || true)
[ -z "$odd" ] || fail "requirements neither a library soname nor a font: $odd"
for soname in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libc.so.6; do
    grep -qxF "$soname()$abi" <<<"$requires" || fail "Requires lacks $soname()$abi"
done
# The fonts, as the font packages provide them: ask rpm's own fontconfig
# generator about the very files the program gets here.
for family in "Liberation Sans" "DejaVu Serif"; do
    file=$(fc-match -f '%{file}' "$family")
    provided=$(/usr/lib/rpm/fontconfig.prov <<<"$file" | grep -v '^font(:' | head -n 1)
    [ -n "$provided" ] || fail "rpm's font generator names no font for $file"
    grep -qxF "$provided" <<<"$requires" || fail "Requires lacks $provided ($family)"
done

root=$scratch/root
mkdir -p "$root"
rpm2archive - <"$rpm" | tar -xz -C "$root"
check_stripped "$root/usr/bin/temperament"
# Nothing a user installs may point back into the machine that built it.
for dir in "$build" "$source_dir"; do
    ! rpm -qp --xml "$rpm" | grep -qF "$dir" || fail "the package header mentions $dir"
    ! grep -rqF "$dir" "$root" || fail "a packaged file mentions $dir: $(grep -rlF "$dir" "$root")"
done
exec "$(dirname "$0")/check_tree.sh" "$root" "$appstream_id"
