# SPDX-FileCopyrightText: 2026-2027 The Temperament developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by bench/run and bench/windows: one X server with a window manager
# for every measurement, the start-up rounds, and the table's cells. Sourced
# after scripts/common.sh.

field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p"; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
worst() { sort -g | tail -n 1; }

# start_desktop: Xvfb (1280x1024x24) with openbox in a scratch folder WORK,
# all gone on exit (and whatever BENCH_CLEANUP names, if set).
start_desktop() {
    WORK=$(mktemp -d)
    XVFB_PID=
    OPENBOX_PID=
    trap bench_cleanup EXIT
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$WORK/display")"
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    mkdir -m 700 "$WORK/runtime"
    export XDG_RUNTIME_DIR="$WORK/runtime"
    # A session bus, as every desktop login has one: no program measured
    # starts one of its own (libdbus's autolaunch) or looks for one.
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$WORK/bus" 4>"$WORK/bus.pid"
    DBUS_SESSION_BUS_ADDRESS=$(cat "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
}

bench_cleanup() {
    [ -n "${BENCH_CLEANUP:-}" ] && $BENCH_CLEANUP
    # One that has ended already must not stop the rest of the clean-up.
    [ -n "$OPENBOX_PID" ] && { kill "$OPENBOX_PID" 2>/dev/null || true; }
    [ -n "$XVFB_PID" ] && { kill "$XVFB_PID" 2>/dev/null || true; }
    [ -s "$WORK/bus.pid" ] && { kill "$(cat "$WORK/bus.pid")" 2>/dev/null || true; }
    rm -rf "$WORK"
}

# in_turn ROUND NAME...: the names, the first of them moved on by ROUND places,
# so that over the rounds each program follows each other one as often.
in_turn() {
    local round=$1
    shift
    local names=("$@") i
    for i in "${!names[@]}"; do echo "${names[(i + round) % ${#names[@]}]}"; done
}

# startup_rounds ROUNDS NAME...: start-up and resident memory of the commands
# held in the arrays NAME..., each once a round, taken in turn (in_turn), after
# one warm-up round; every command runs under STARTUP_PREFIX (an array, may be
# empty). Leaves one line "map_ms rss_kb" a round in $WORK/startup.NAME.
startup_rounds() {
    local rounds=$1 round name out
    shift
    echo "start-up: $rounds rounds of $* (+1 warm-up) ..." >&2
    for name; do : >"$WORK/startup.$name"; done
    for round in $(seq 0 "$rounds"); do
        for name in $(in_turn "$round" "$@"); do
            local -n command=$name
            out=$("${STARTUP_PREFIX[@]}" "$WATCH" start -- "${command[@]}")
            unset -n command
            [ "$round" -eq 0 ] && continue
            echo "$(field map_ms <<<"$out") $(field rss_kb <<<"$out")" >>"$WORK/startup.$name"
        done
    done
}

# cpu_rounds ROUNDS NAME...: as startup_rounds, but each command ends at its
# first map request (MAPCPU preloaded, the bench's bench/mapcpu) and leaves
# the CPU time it had used by then, one line a round in $WORK/cpu.NAME.
cpu_rounds() {
    local rounds=$1 round name
    shift
    echo "CPU to the map request: $rounds rounds of $* ..." >&2
    for name; do : >"$WORK/cpu.$name"; done
    for round in $(seq "$rounds"); do
        for name in $(in_turn "$round" "$@"); do
            local -n command=$name
            rm -f "$WORK/mapcpu"
            MAPCPU_OUT="$WORK/mapcpu" LD_PRELOAD="$MAPCPU" "${STARTUP_PREFIX[@]}" "${command[@]}" \
                >/dev/null 2>&1 || true
            unset -n command
            field cpu_ms <"$WORK/mapcpu" >>"$WORK/cpu.$name"
        done
    done
}

# startup_column NAME COLUMN: the values of one column (1 start-up, 2 VmRSS).
startup_column() { awk "{print \$$2}" "$WORK/startup.$1"; }
# round_ratios A B COLUMN: A's value over B's, round by round.
round_ratios() { paste "$WORK/startup.$1" "$WORK/startup.$2" | awk -v c="$3" '{print $c / $(c + 2)}'; }
# spread: "p25-p75" of the values on standard input.
spread() {
    sort -g | awk '{v[NR] = $1} END {
        lo = v[int((NR - 1) * 0.25) + 1]; hi = v[int((NR - 1) * 0.75 + 0.5) + 1]
        printf "%.3f-%.3f", lo, hi }'
}

verdict() { awk -v v="$1" -v g="$2" 'BEGIN {print (v <= g) ? "met" : "missed"}'; }
mib() { awk -v k="$1" -v d="$2" 'BEGIN {printf "%.2f MiB", k / d}'; }
ms() { awk -v v="$1" -v p="$2" 'BEGIN {printf "%.*f ms", p, v}'; }
ratio3() { printf '%.3f' "$1"; }
# Columns padded by characters, not bytes: the labels are partly Cyrillic.
export LC_ALL=C.UTF-8
cell() {
    local pad=$(($2 - ${#1}))
    printf '%*s%s' $((pad < 1 ? 1 : pad)) '' "$1"
}
line() {
    local label=$1
    shift
    printf '%s%*s' "$label" $((48 - ${#label})) ''
    for value in "$@"; do cell "$value" 13; done
    echo
}

# startup_rows OURS YARDSTICK GOAL: the start-up and VmRSS rows of OURS against
# YARDSTICK (array names; "_" reads as a blank), with the start-up goal GOAL
# and the memory goal 1.10.
startup_rows() {
    local ours=$1 yardstick=$2 goal=$3 ratio
    local name=${yardstick//_/ }
    ratio=$(round_ratios "$ours" "$yardstick" 1 | median)
    line "  start-up, against the $name" "$(ms "$(startup_column "$ours" 1 | median)" 1)" \
        "$(ms "$(startup_column "$yardstick" 1 | median)" 1)" "$(ratio3 "$ratio")" \
        "$(round_ratios "$ours" "$yardstick" 1 | spread)" "<= $goal $(verdict "$ratio" "$goal")"
    ratio=$(round_ratios "$ours" "$yardstick" 2 | median)
    line "  VmRSS 500 ms later, against the $name" "$(mib "$(startup_column "$ours" 2 | median)" 1024)" \
        "$(mib "$(startup_column "$yardstick" 2 | median)" 1024)" "$(ratio3 "$ratio")" \
        "$(round_ratios "$ours" "$yardstick" 2 | spread)" "<= 1.10 $(verdict "$ratio" 1.10)"
}

# cpu_rows OURS YARDSTICK: the row of CPU time to the map request, no goal.
cpu_rows() {
    local ours=$1 yardstick=$2
    local ratio ratios
    ratios=$(paste "$WORK/cpu.$ours" "$WORK/cpu.$yardstick" | awk '{print $1 / $2}')
    ratio=$(median <<<"$ratios")
    line "  CPU to the map request, against the ${yardstick//_/ }" \
        "$(ms "$(median <"$WORK/cpu.$ours")" 1)" "$(ms "$(median <"$WORK/cpu.$yardstick")" 1)" \
        "$(ratio3 "$ratio")" "$(spread <<<"$ratios")" "(no goal)"
}

startup_header() {
    line "start-up: spawn -> first window viewable" "ours" "yardstick" "ours/yard" "p25-p75" "goal"
}
