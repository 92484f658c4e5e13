# Shared by check_deb.sh and check_rpm.sh: build one package with CPack and
# name the files every package must carry. Sourced, not run.

fail() { echo "FAIL: $*" >&2; exit 1; }

# build_package BUILD_DIR SCRATCH_DIR GENERATOR EXTENSION: sets $package.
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
