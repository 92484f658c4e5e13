# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by ./run, ./test and the scripts: install what is missing; the
# builds themselves are CMakePresets.json's workflows. Sourced, not run.

set -euo pipefail

PROJECT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR="$PROJECT_ROOT/build"

# What building and running the program needs.
BUILD_PACKAGES=(
    cmake g++ make
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # The windows hand the X server their first picture over Qt's own X
    # connection (screens/toolkit/platform/x11/FirstFrame.cpp).
    libxcb1-dev
    # Start-up has fontconfig read its caches beside the toolkit's own set-up
    # (screens/toolkit/platform/FontConfigReady.h).
    libfontconfig-dev
    # CMake finds xcb and fontconfig through it (CMakeLists.txt).
    pkgconf
    # dpkg-parsechangelog reads the changelog for the packages' releases
    # (packaging/Releases.cmake).
    dpkg-dev
)
# What the program loads by name at run time: the one list, which the .deb's
# Depends follow too (packaging/runtime-packages says why each is there).
mapfile -t RUNTIME_PACKAGES < <(sed 's/#.*//; s/[[:space:]]//g; /^$/d' \
    "$PROJECT_ROOT/packaging/runtime-packages")
BUILD_PACKAGES+=("${RUNTIME_PACKAGES[@]}")

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# update_package_lists SECONDS: apt-get update, waiting up to SECONDS for
# another apt that holds the lists lock. apt waits for the dpkg lock when told
# to, but gives up on the lists lock at once.
update_package_lists() {
    local deadline=$((SECONDS + $1)) errors status
    errors=$(mktemp)
    while :; do
        status=0
        as_root apt-get update -qq 2>"$errors" || status=$?
        if [ $status -eq 0 ] || ! grep -q 'Could not get lock' "$errors" ||
            [ $SECONDS -ge $deadline ]; then
            break
        fi
        sleep 5
    done
    cat "$errors" >&2
    rm -f "$errors"
    [ $status -eq 0 ]
}

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    # A desktop's own updater may hold the package lock for a while: wait for
    # it rather than fail.
    local patience=900
    update_package_lists $patience
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$patience install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# Every core builds and tests, for the presets' builds and test runs alike.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# workflow NAME: configures, builds and runs the tests of the workflow preset
# NAME (CMakePresets.json), from the source tree.
workflow() {
    (cd "$PROJECT_ROOT" && cmake --workflow --preset "$1")
}

# preset_tests PRESET [CTEST_ARGS...]: runs the tests the preset names, from the source tree.
preset_tests() {
    (cd "$PROJECT_ROOT" && ctest --preset "$@")
}

# Two builds of one commit give the same bytes: the times that the packages
# and the Windows linker write are the commit's (packaging/source-date-epoch).
SOURCE_DATE_EPOCH=$("$PROJECT_ROOT/packaging/source-date-epoch")
export SOURCE_DATE_EPOCH

# report_retries BUILD_DIR: every test of the build's last CTest run that
# failed a try and passed a later one, by name, with its first failure (from
# the first line that says FAIL, else its last lines; 10 lines at most).
# CTest's log keeps each try's output, where its summary counts only the
# last. Printed, and kept in BUILD_DIR/retried.txt for .ci/run's summary.
report_retries() {
    local log=$1/Testing/Temporary/LastTest.log
    [ -f "$log" ] || return 0
    awk '
        /^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); next }
        /^Output:$/ { reading = 1; count = 0; getline; next }
        reading && /^<end of output>$/ { reading = 0; next }
        reading { out[++count] = $0; next }
        /^Test (Passed|Failed)/ || /^Test .*(Timeout|Not Run|Exception)/ {
            if (!(name in tries)) order[++names] = name
            tries[name]++
            passed = ($0 ~ /^Test Passed/)
            last[name] = passed
            if (tries[name] == 1 && !passed) {
                from = 0
                for (i = 1; i <= count && !from; i++) if (out[i] ~ /FAIL/) from = i
                if (!from) from = count > 10 ? count - 9 : 1
                text = ""
                for (i = from; i <= count && i < from + 10; i++) text = text "    " out[i] "\n"
                first[name] = text
            }
        }
        END {
            for (k = 1; k <= names; k++) {
                n = order[k]
                if (tries[n] > 1 && last[n] && (n in first)) {
                    printf "%s (passed on try %d), its first failure:\n%s", n, tries[n], first[n]
                    found++
                }
            }
            if (!found) print "none"
        }
    ' "$log" >"$1/retried.txt"
    echo "Tests that passed only when tried again:"
    cat "$1/retried.txt"
}
