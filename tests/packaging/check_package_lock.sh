#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The install step waits while another apt holds the package lists' lock, and
# still fails at once on any other error. apt-get is a stand-in here, so that
# nothing on this machine is updated.
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

stand_in=$(mktemp -d)
trap 'rm -rf "$stand_in"' EXIT
cat >"$stand_in/apt-get" <<'STAND_IN'
#!/usr/bin/env bash
# Fails with the error of its first lines left, one a call, then succeeds.
calls=$(( $(cat "$STAND_IN_DIR/calls") + 1 ))
echo $calls >"$STAND_IN_DIR/calls"
line=$(sed -n "${calls}p" "$STAND_IN_DIR/errors")
[ -z "$line" ] && exit 0
echo "$line" >&2
exit 100
STAND_IN
chmod +x "$stand_in/apt-get"
export PATH="$stand_in:$PATH" STAND_IN_DIR="$stand_in"

lock='E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)'
failures=0
# case: errors the stand-in gives, seconds to wait, expected status, expected calls
check() {
    local name=$1 errors=$2 limit=$3 want_status=$4 want_calls=$5 status=0
    printf '%b' "$errors" >"$stand_in/errors"
    echo 0 >"$stand_in/calls"
    update_package_lists "$limit" 2>/dev/null || status=$?
    local calls
    calls=$(cat "$stand_in/calls")
    if [ "$status" -ne "$want_status" ] || [ "$calls" -ne "$want_calls" ]; then
        echo "FAIL $name: status $status after $calls calls, expected $want_status after $want_calls"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}
check "lists lock held once, then free" "$lock\n" 60 0 2
check "no lock, other error" "E: The repository is not signed.\n" 60 1 1
check "lock still held at the deadline" "$lock\n$lock\n$lock\n" 0 1 1
check "nothing in the way" "" 60 0 1
[ $failures -eq 0 ]
