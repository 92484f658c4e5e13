# Shared by bench/run and bench/windows: one X server with a window manager
# for every measurement, the start-up pairs, and the table's cells. Sourced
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
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
}

bench_cleanup() {
    [ -n "${BENCH_CLEANUP:-}" ] && $BENCH_CLEANUP
    [ -n "$OPENBOX_PID" ] && kill "$OPENBOX_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}

# startup_pairs PAIRS OURS REFERENCE: start-up and resident memory, ours and
# the reference alternately, one warm-up pair first; OURS and REFERENCE name
# arrays holding the commands. Sets MAP_OURS RSS_OURS MAP_REF RSS_REF (medians)
# and MAP_RATIO RSS_RATIO (medians of the per-pair ratios).
startup_pairs() {
    local pairs=$1 a b pair
    local -n ours_command=$2 reference_command=$3
    echo "start-up: $pairs pairs (+1 warm-up) ..." >&2
    : >"$WORK/startup"
    for pair in $(seq 0 "$pairs"); do
        a=$("$WATCH" start -- "${ours_command[@]}")
        b=$("$WATCH" start -- "${reference_command[@]}")
        [ "$pair" -eq 0 ] && continue
        echo "$(field map_ms <<<"$a") $(field rss_kb <<<"$a") $(field map_ms <<<"$b") $(field rss_kb <<<"$b")" \
            >>"$WORK/startup"
    done
    col() { awk "{print \$$1}" "$WORK/startup" | median; }
    ratio() { awk "{print \$$1 / \$$2}" "$WORK/startup" | median; }
    MAP_OURS=$(col 1) RSS_OURS=$(col 2) MAP_REF=$(col 3) RSS_REF=$(col 4)
    MAP_RATIO=$(ratio 1 3) RSS_RATIO=$(ratio 2 4)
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

# The header and the two rows startup_pairs measured.
startup_rows() {
    line "measure" "ours" "reference" "ours/ref" "goal"
    line "start-up: spawn -> first window viewable" "$(ms "$MAP_OURS" 1)" "$(ms "$MAP_REF" 1)" \
        "$(ratio3 "$MAP_RATIO")" "<= 1.10 $(verdict "$MAP_RATIO" 1.10)"
    line "VmRSS 500 ms after the window is viewable" "$(mib "$RSS_OURS" 1024)" \
        "$(mib "$RSS_REF" 1024)" "$(ratio3 "$RSS_RATIO")" "<= 1.10 $(verdict "$RSS_RATIO" 1.10)"
}
