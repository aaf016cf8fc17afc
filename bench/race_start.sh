#!/bin/sh
# How long a race keeps the player waiting: the game started on a level (as a click in the
# menu would), autoplayed, with vsync off; a preloaded hook writes the time of every presented
# frame. Prints, per run, the gap between the first frame and the second (the course, its
# environment and every program the race uses made ready) and the longest gap after it, each
# in steady frames (the median gap of the last half of the run). Run from the repository root
# after a build, with a display:
#   xvfb-run -a -s "-screen 0 1280x720x24" bench/race_start.sh [level] [runs] [frames]
set -eu
build=${BUILD_DIR:-build}
level=${1:-30}
runs=${2:-3}
frames=${3:-240}
hook=$(realpath "$build/bench/bare/libswap_times_hook.so")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
run=1
while [ "$run" -le "$runs" ]; do
    rm -f "$home/progress.db"
    HOME=$home XDG_CONFIG_HOME=$home/cfg SWAP_TIMES_FILE=$home/swaps LD_PRELOAD=$hook \
        "$build/jetski" --save "$home/progress.db" --level "$level" --autoplay --vsync off --frames "$frames" \
        >/dev/null 2>&1
    total=$(wc -l <"$home/swaps")
    steady=$(awk -v from="$((total / 2))" 'NR > 1 && NR > from { print $1 - last } { last = $1 }' "$home/swaps" |
        sort -g | awk '{ g[NR] = $1 } END { print g[int((NR + 1) / 2)] }')
    awk -v run="$run" -v steady="$steady" '
        { t[NR] = $1 }
        END {
            worst = 0
            for (i = 3; i <= NR; ++i) if (t[i] - t[i - 1] > worst) worst = t[i] - t[i - 1]
            printf "run %d: first to second frame %.1f ms = %.1f steady frames (%.2f ms); worst later gap %.1f steady frames\n",
                run, (t[2] - t[1]) * 1000, (t[2] - t[1]) / steady, steady * 1000, worst / steady
        }' "$home/swaps"
    run=$((run + 1))
done
