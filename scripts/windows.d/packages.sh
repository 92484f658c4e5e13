# The Windows packages made from a built exe. Sourced by scripts/windows and
# scripts/reproducible after common.sh (which sets SOURCE_DATE_EPOCH).

WINDOWS_D=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# windows_sign FILE...: signs them when the environment gives a certificate
# (scripts/windows.d/sign says how); otherwise leaves them as they are.
windows_sign() {
    "$WINDOWS_D/sign" "$@"
}

# windows_packages BUILD_DIR: beside BUILD_DIR/temperament.exe, the installer
# temperament-<version>-win64.exe and the portable temperament-<version>-win64.zip,
# each with the exe signed first, so that the packages hold the signed one.
windows_packages() {
    local dir=$1 version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
    windows_sign "$dir/temperament.exe"
    # The packages store the exe's time: the commit's, not the build's.
    touch -d "@$SOURCE_DATE_EPOCH" "$dir/temperament.exe"
    (
        cd "$dir"
        cpack -B packages >/dev/null
        mv "packages/temperament-$version-win64.exe" .
    )
    windows_sign "$dir/temperament-$version-win64.exe"
    "$WINDOWS_D/portable_zip.py" "$dir/temperament-$version-win64.zip" "$dir/temperament.exe"
}
