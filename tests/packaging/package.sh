# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by check_deb.sh, check_rpm.sh and clean_system.sh: build the .deb
# from debian/ or the .rpm with CPack, and name the files every package must
# carry. Sourced, not run.

fail() { echo "FAIL: $*" >&2; exit 1; }

# build_deb SOURCE_DIR SCRATCH_DIR: the source and binary packages, as
# `dpkg-buildpackage -us -uc` makes them from a copy of the source such as a
# release tarball holds (no git data, no build folders); the tests have run
# already, so nocheck, and the build profile of that name, which leaves out
# the tests' Build-Depends. Sets $deb (the program's .deb) and $changes.
build_deb() {
    local source=$1 scratch=$2
    rm -rf "$scratch"
    mkdir -p "$scratch/temperament"
    tar -C "$source" --exclude-vcs --exclude=./build --exclude='./build-*' --exclude='./obj-*' \
        --exclude=./debian/.debhelper --exclude=./debian/temperament --exclude=./debian/tmp \
        --exclude=./debian/files --exclude='./debian/*.substvars' --exclude='./debian/*.log' \
        --exclude=./debian/debhelper-build-stamp -cf - . | tar -C "$scratch/temperament" -xf -
    (cd "$scratch/temperament" &&
        DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" DEB_BUILD_PROFILES=nocheck \
            dpkg-buildpackage -us -uc) \
        >"$scratch/dpkg-buildpackage.log" 2>&1 ||
        { tail -n 40 "$scratch/dpkg-buildpackage.log"; fail "dpkg-buildpackage failed"; }
    local found=("$scratch"/temperament_*.deb) made=("$scratch"/temperament_*.changes)
    [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || fail "expected one .deb, found: ${found[*]}"
    deb=${found[0]}
    changes=${made[0]}
    echo "built ${deb##*/} with dpkg-buildpackage"
}

# build_package BUILD_DIR SCRATCH_DIR GENERATOR EXTENSION: CPack's package
# (the .rpm); sets $package.
build_package() {
    local build=$1 scratch=$2 generator=$3 extension=$4
    rm -rf "$scratch"
    mkdir -p "$scratch"
    cpack --config "$build/CPackConfig.cmake" -B "$scratch" -G "$generator" \
        >"$scratch/cpack.log" 2>&1 ||
        { cat "$scratch/cpack.log"; fail "cpack did not build the $generator package"; }
    local found=("$scratch"/*."$extension")
    [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] ||
        fail "expected one .$extension, found: ${found[*]}"
    package=${found[0]}
    echo "built ${package##*/}"
}

# package_paths APPSTREAM_ID: what a user gets, one absolute path a line.
package_paths() {
    printf '%s\n' \
        /usr/bin/temperament \
        /usr/share/applications/temperament.desktop \
        /usr/share/icons/hicolor/32x32/apps/temperament.png \
        /usr/share/icons/hicolor/scalable/apps/temperament.svg \
        "/usr/share/metainfo/$1.metainfo.xml" \
        /usr/share/man/man1/temperament.1.gz \
        /usr/share/man/ru/man1/temperament.1.gz \
        /usr/share/doc/temperament/copyright \
        /usr/share/doc/temperament/changelog.gz
}

# What the package ships is stripped: debug information stays in the build.
check_stripped() {
    ! readelf -S "$1" | grep -q '\.debug_info' ||
        fail "the packaged binary still carries debug information"
}
