# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows packages made from a built exe. Sourced by scripts/windows and
# scripts/reproducible after common.sh (which sets SOURCE_DATE_EPOCH).

WINDOWS_D=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# windows_sign FILE...: signs them when the environment gives a certificate
# (scripts/windows.d/sign says how); otherwise leaves them as they are.
windows_sign() {
    "$WINDOWS_D/sign" "$@"
}

# windows_packages BUILD_DIR: beside BUILD_DIR/temperament.exe, the installer
# temperament-<version>-win64.exe, the MSI and the portable
# temperament-<version>-win64.zip, each with the exe signed first, so that the
# packages hold the signed one. The build made the installers already; once
# the exe is signed they are made again from it (a signed exe is newer than
# they are), and an exe left as it was leaves them as they are.
windows_packages() {
    local dir=$1 version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
    windows_sign "$dir/temperament.exe"
    cmake --build "$dir" --target temperament_installers >/dev/null
    windows_sign "$dir/temperament-$version-win64.exe" "$dir/temperament-$version-win64.msi"
    "$WINDOWS_D/portable_zip.py" "$dir/temperament-$version-win64.zip" "$dir/temperament.exe" \
        "$dir/notices/"*.txt
}
