#!/usr/bin/env bash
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
# reuse leaves out what git ignores (the build folders); in a tree without
# git, such as an unpacked source package with its build inside, it would
# read the build's own files too.
if ! git -C "$source_dir" rev-parse --show-toplevel >/dev/null 2>&1; then
    echo "SKIPPED: $source_dir is no git checkout"
    exit 77
fi
reuse --root "$source_dir" lint
