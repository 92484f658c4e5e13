# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Static Qt for 64-bit Windows, built once per machine from Debian's own
# qt6-base source with Debian's MinGW-w64 and kept outside the checkout.
# Sourced by scripts/windows after common.sh; sets WINDOWS_QT to its prefix.

WINDOWS_QT_PACKAGES=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix ninja-build
    dpkg-dev xz-utils
    # The host tools (moc, uic, rcc) the cross build runs are Debian's own.
    qt6-base-dev qt6-base-dev-tools
)

# Widgets, and Test for the test programs; everything the program does not
# use is left out. The dfsg source has no tablet (wintab) library, so
# tablet events go; Direct2D stays, because the font database links to it.
WINDOWS_QT_CONFIGURE=(
    -static -static-runtime -release -optimize-size
    -nomake examples -nomake tests
    -qt-host-path /usr
    -no-opengl -no-dbus -no-icu -no-glib -no-feature-vulkan
    -no-feature-tabletevent
    -no-feature-network -no-feature-sql -no-feature-xml
    -no-feature-concurrent -no-feature-printsupport
    -qt-zlib -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
    -no-feature-zstd
    # No folder of the build machine in the program: Qt finds its prefix
    # from the exe rather than from where it was built, and the program
    # carries its own qt.conf (screens/toolkit/platform/windows/qt.conf).
    -feature-relocatable
)

# Qt's sources are compiled where they were unpacked, under the cache, and a
# few of its messages name their file: named from the source's own top, the
# program's bytes do not depend on where the cache is.
WINDOWS_QT_FLAGS=(-ffile-prefix-map=@WORK@/=)

WINDOWS_QT_SOURCE_PACKAGE=qt6-base

# Debian ships deb lines only; apt-get source needs a deb-src entry.
windows_qt_enable_sources() {
    local list=/etc/apt/sources.list.d/temperament-deb-src.sources
    apt-cache showsrc "$WINDOWS_QT_SOURCE_PACKAGE" >/dev/null 2>&1 && return 0
    # shellcheck disable=SC1091
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    as_root tee "$list" >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    as_root apt-get -o DPkg::Lock::Timeout=900 update -qq
}

windows_qt() {
    install_missing "${WINDOWS_QT_PACKAGES[@]}"
    local here version key cache
    here=$(dirname "${BASH_SOURCE[0]}")
    # The host tools must be the very version being cross-built.
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    # The toolchain file counts for what it sets, not for its comments.
    key=$( (echo "$version" "${WINDOWS_QT_CONFIGURE[*]}" "${WINDOWS_QT_FLAGS[*]}"
        grep -v '^#' "$here/mingw-w64.cmake") | sha256sum | cut -c1-12)
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/temperament
    WINDOWS_QT=$cache/qt-${version%%+*}-mingw-$key
    [ -f "$WINDOWS_QT/.complete" ] && return 0

    echo "Building static Qt $version for Windows into $WINDOWS_QT (once per machine)"
    windows_qt_enable_sources
    local work=$cache/work-$key
    rm -rf "$work" "$WINDOWS_QT"
    mkdir -p "$work" "$WINDOWS_QT"
    (cd "$work" && apt-get source -qq "$WINDOWS_QT_SOURCE_PACKAGE=$version" >/dev/null)
    local source
    source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "${WINDOWS_QT_SOURCE_PACKAGE}-*")
    # Qt's installed toolchain file loads this one by its path: it lives
    # beside the Qt it built.
    cp "$here/mingw-w64.cmake" "$WINDOWS_QT/"
    mkdir -p "$work/build"
    local flags=("${WINDOWS_QT_FLAGS[@]//@WORK@/$work}")
    (cd "$work/build" &&
        "$source/configure" -prefix "$WINDOWS_QT" "${WINDOWS_QT_CONFIGURE[@]}" -- -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_QT/mingw-w64.cmake" \
            "-DCMAKE_C_FLAGS=${flags[*]}" "-DCMAKE_CXX_FLAGS=${flags[*]}" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 ||
        { tail -50 configure.log; return 1; })
    cmake --build "$work/build" --parallel "$(nproc)"
    cmake --install "$work/build" >/dev/null
    rm -rf "$work"
    touch "$WINDOWS_QT/.complete"
}
