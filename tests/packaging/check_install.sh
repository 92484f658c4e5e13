#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# `cmake --install` into a scratch DESTDIR, then the checks of check_tree.sh.
# Usage: check_install.sh BUILD_DIR SCRATCH_DIR APPSTREAM_ID
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
DESTDIR=$scratch cmake --install "$build" --prefix /usr
exec "$(dirname "$0")/check_tree.sh" "$scratch" "$3"
