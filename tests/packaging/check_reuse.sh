#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the checkout states its licence and copyright as REUSE asks
# (in a header, or in .reuse/dep5 where a file has no room for one), and
# every licence named has its text under LICENSES/.
# Usage: check_reuse.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
if ! command -v reuse >/dev/null; then
    echo "SKIPPED: reuse is missing (package reuse)"
    exit 77
fi
# reuse leaves out what git ignores (the build folders). A tree without git,
# such as an unpacked source package or a copy, is linted as a copy without
# its build folders (each holds a CMakeCache.txt) and Python's caches.
if git -C "$source_dir" rev-parse --show-toplevel >/dev/null 2>&1; then
    exec reuse --root "$source_dir" lint
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
excluded=(--exclude=__pycache__)
while read -r cache; do
    excluded+=("--exclude=./${cache#"$source_dir"/}")
done < <(find "$source_dir" -name CMakeCache.txt -printf '%h\n')
tar -C "$source_dir" "${excluded[@]}" -cf - . | tar -C "$copy" -xf -
reuse --root "$copy" lint
