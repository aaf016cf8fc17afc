#!/bin/sh
# What the menu's frames after the first cost while the game prepares the rest (its programs,
# the hidden meshes, the race's programs drawn off screen): the game started at its menu on a
# fresh save, vsync off, a preloaded hook writing the time of every presented frame. Prints,
# per run, the median of the last half of the gaps (a steady menu frame), in steady frames the
# worst gap of the first half after the first frame (the preparation; its frame number) and of
# the last half (what the machine does on its own), and the first gaps one by one.
# Extra arguments go to the game (e.g. --render-scale auto). Run from the repository root
# after a build, with a display:
#   xvfb-run -a -s "-screen 0 1280x720x24" bench/menu_frames.sh [runs] [frames] [game options...]
set -eu
build=${BUILD_DIR:-build}
runs=${1:-3}
frames=${2:-300}
if [ $# -ge 2 ]; then shift 2; else shift $#; fi
hook=$(realpath "$build/bench/bare/libswap_times_hook.so")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
run=1
while [ "$run" -le "$runs" ]; do
    rm -rf "$home/progress.db" "$home/cfg"
    HOME=$home XDG_CONFIG_HOME=$home/cfg SWAP_TIMES_FILE=$home/swaps LD_PRELOAD=$hook \
        "$build/jetski" --save "$home/progress.db" --vsync off --windowed --frames "$frames" "$@" >/dev/null 2>&1
    total=$(wc -l <"$home/swaps")
    steady=$(awk -v from="$((total / 2))" 'NR > 1 && NR > from { print $1 - last } { last = $1 }' "$home/swaps" |
        sort -g | awk '{ g[NR] = $1 } END { print g[int((NR + 1) / 2)] }')
    awk -v run="$run" -v steady="$steady" '
        { t[NR] = $1 }
        END {
            worst = 0; at = 0; late = 0; first = ""
            for (i = 2; i <= NR; ++i) {
                gap = t[i] - t[i - 1]
                if (i <= NR / 2 && gap > worst) { worst = gap; at = i }
                if (i > NR / 2 && gap > late) late = gap
                if (i <= 13) first = first sprintf(" %.1f", gap / steady)
            }
            printf "run %d: steady %.2f ms; worst of the first half %.2f (frame %d), of the last %.2f; frames 2-13:%s\n",
                run, steady * 1000, worst / steady, at, late / steady, first
        }' "$home/swaps"
    run=$((run + 1))
done
