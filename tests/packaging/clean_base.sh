# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A minimal Debian 12 to install the .deb into, as a new user's machine would
# be: debootstrap's minbase from the archive this machine's apt already uses,
# plus an X server, xwininfo to see the first window by and xwd to take its
# picture. Bootstrapping
# takes minutes, so the base is made once and kept as a tarball in the cache,
# named after the archive and the extra packages it was made with. Sourced
# by clean_system.sh, not run.

CLEAN_BASE_SUITE=bookworm
CLEAN_BASE_EXTRA=(xvfb x11-utils x11-apps)

# The first Debian archive for the suite in apt's sources, in either format
# (deb822 .sources stanzas, or one-line "deb URI SUITE COMPONENTS").
apt_archive() {
    local files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    local file
    for file in "${files[@]}"; do
        [ -f "$file" ] || continue
        awk -v suite="$CLEAN_BASE_SUITE" '
            /^[ \t]*#/ { next }
            $1 == "deb" && $0 !~ /^deb-src/ {
                uri = ""; for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { uri = $i; break }
                if ($(i + 1) == suite) { print uri; exit }
            }
            /^Types:/ { types = $0 }
            /^URIs:/ { uris = $2 }
            /^Suites:/ { suites = " " $0 " " }
            /^$/ { types = uris = suites = "" }
            types ~ /[ \t]deb([ \t]|$)/ && uris != "" && suites ~ " " suite " " { print uris; exit }
        ' "$file" | grep -m1 . && return 0
    done
    return 1
}

# clean_base CACHE_DIR: sets $base_tar, bootstrapping it first if it is not there.
# The archive is CLEAN_BASE_ARCHIVE where set (a suite this machine's apt does
# not use), else the suite's own in apt's sources.
clean_base() {
    local cache=$1 archive key root
    if [ -n "${CLEAN_BASE_ARCHIVE:-}" ]; then
        archive=$CLEAN_BASE_ARCHIVE
    else
        archive=$(apt_archive) || fail "no Debian $CLEAN_BASE_SUITE archive in apt's sources"
    fi
    key=$(printf '%s\n' "$archive" "${CLEAN_BASE_EXTRA[@]}" | sha256sum | cut -c1-12)
    base_tar=$cache/$CLEAN_BASE_SUITE-minbase-$key.tar
    if [ -f "$base_tar" ]; then
        echo "base: $base_tar (cached)"
        return 0
    fi
    echo "base: bootstrapping $CLEAN_BASE_SUITE minbase from $archive into $base_tar"
    mkdir -p "$cache"
    root=$(mktemp -d "$cache/bootstrap.XXXXXX")
    chmod 755 "$root"
    local include=()
    [ ${#CLEAN_BASE_EXTRA[@]} -eq 0 ] || include=(--include="$(IFS=,; echo "${CLEAN_BASE_EXTRA[*]}")")
    if ! debootstrap --variant=minbase "${include[@]}" "$CLEAN_BASE_SUITE" "$root" "$archive" \
        >"$cache/bootstrap.log" 2>&1; then
        tail -n 20 "$cache/bootstrap.log"
        rm -rf --one-file-system "$root"
        fail "debootstrap failed"
    fi
    # The archives apt fetched are not part of a machine's state.
    chroot "$root" apt-get clean
    tar -C "$root" --numeric-owner -cf "$base_tar.part" .
    rm -rf --one-file-system "$root"
    mv "$base_tar.part" "$base_tar"
}
