#!/bin/bash
# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run inside the clean system's chroot, in a network namespace of its own
# (clean_system.sh): X clients look for a server's abstract socket before its
# socket file, and a chroot alone would share the host's, so the program
# could meet an X server of the machine outside. Starts Xvfb, then the
# installed program as USER with a login's runtime folder; waits for the
# first window; leaves in OUT the program's error output (stderr), the
# files mapped into it (loaded) and a picture of the screen (screen.xwd).
# Usage: clean_session.sh USER TITLE OUT
set -euo pipefail
user=$1
title=$2
out=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$out"
export DISPLAY=:0

Xvfb :0 -nolisten tcp -screen 0 1024x768x24 >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
program_pid=
trap 'kill $program_pid $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    xwininfo -root >/dev/null 2>&1 && break
    sleep 0.1
done
xwininfo -root >/dev/null 2>&1 || { cat "$out/xvfb.log"; fail "Xvfb did not start"; }

uid=$(id -u "$user")
install -d -m 700 -o "$user" -g "$user" "/run/user/$uid"
# The program's error output alone: runuser has its own say when the
# program is stopped.
install -m 600 -o "$user" /dev/null "$out/stderr"
runuser -u "$user" -- env -i HOME="/home/$user" PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY=:0 \
    XDG_RUNTIME_DIR="/run/user/$uid" sh -c 'exec /usr/bin/temperament 2>"$0"' "$out/stderr" \
    2>"$out/runuser.log" &
runner_pid=$!

window=
for _ in $(seq 300); do
    window=$(xwininfo -root -tree 2>/dev/null |
        awk -v title="\"$title\"" 'index($0, title) { print $1 }' | head -n 1) || true
    if [ -n "$window" ] && xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
        break
    fi
    window=
    kill -0 "$runner_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$window" ] || { cat "$out/stderr"; fail "the first window did not appear"; }
echo "first window: $window \"$title\", viewable"
# Time to draw it, and to say whatever it would say.
sleep 2
xwd -root -silent >"$out/screen.xwd"
# The program by the process id its window gives: every file mapped into it
# (libraries, plugins, fonts and catalogues alike).
program_pid=$(xprop -id "$window" _NET_WM_PID | awk '{ print $NF }')
awk 'NF >= 6 && $6 ~ /^\// { print $6 }' "/proc/$program_pid/maps" | sort -u >"$out/loaded"
kill "$program_pid"
wait "$runner_pid" || true
program_pid=
