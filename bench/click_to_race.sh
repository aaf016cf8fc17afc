#!/bin/sh
# How long a click on a level keeps the player waiting, the way a player gets there: the game
# started on a fresh save at its menu (vsync off), driven with xdotool through "Got it", Play,
# Select and Sea to the first level button, which is clicked; a preloaded hook writes the time
# of every presented frame and of the click. The menu shows its loading panel for its launch
# delay (kLaunchDelaySeconds) after the click and loads the race then; the race's set-up shows
# the course at its first engine step. Prints, per run, in steady race frames (the median gap
# from a second after the click on): the time from the delay's end to the last frame within
# 150 ms of it that came over 1.5 steady frames after the one before (the load, the course's
# first frame, its baking: the race runs steadily from there), the longest gap in those 150 ms,
# and the longest gap between menu frames. Needs a display of its own at 1280 x 720 (the
# button positions are for that size), from the repository root after a build:
#   xvfb-run -a -s "-screen 0 1280x720x24" bench/click_to_race.sh [runs] [race seconds]
set -eu
build=${BUILD_DIR:-build}
runs=${1:-3}
raceSeconds=${2:-4}
launchDelay=0.5
hook=$(realpath "$build/bench/bare/libswap_times_hook.so")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
click() {
    xdotool mousemove "$1" "$2" click 1
    sleep "$3"
}
run=1
while [ "$run" -le "$runs" ]; do
    rm -rf "$home/progress.db" "$home/cfg" "$home/swaps" "$home/clicks"
    HOME=$home XDG_CONFIG_HOME=$home/cfg SWAP_TIMES_FILE=$home/swaps SWAP_CLICKS_FILE=$home/clicks \
        LD_PRELOAD=$hook "$build/jetski" --save "$home/progress.db" --vsync off --windowed >/dev/null 2>&1 &
    game=$!
    sleep 4                   # the window, then the menu's own preparation and loading ahead
    click 160 90 1.5          # How to play: Got it
    click 640 425 1.5         # Play
    click 640 570 1.5         # the showroom's Select
    click 976 400 1.5         # Sea
    : >"$home/clicks"         # only the level's click counts
    click 256 287 "$raceSeconds" # level 21, the first of the sea's
    kill "$game"
    wait "$game" || true
    clicked=$(cat "$home/clicks")
    steady=$(awk -v from="$clicked" '$1 > from + 1 { print $1 - last } { last = $1 }' "$home/swaps" | sort -g |
        awk '{ g[NR] = $1 } END { print g[int((NR + 1) / 2)] }')
    awk -v run="$run" -v delay="$launchDelay" -v window=0.15 -v clicked="$clicked" -v steady="$steady" '
        { t[NR] = $1 }
        END {
            worst = 0; worstMenu = 0; settled = 0
            for (i = 21; i <= NR; ++i) {
                gap = t[i] - t[i - 1]
                if (t[i] < clicked) { if (gap > worstMenu) worstMenu = gap; continue }
                if (t[i] < clicked + delay || t[i] > clicked + delay + window) continue
                if (gap > worst) worst = gap
                if (gap > 1.5 * steady) settled = i
            }
            if (!settled) for (i = 2; i <= NR && t[i - 1] < clicked + delay; ++i) settled = i
            printf "run %d: from the launch delay to the last frame over 1.5 steady frames %.1f ms = %.1f steady frames (%.2f ms); its worst gap %.1f; worst menu gap %.1f\n",
                run, (t[settled] - clicked - delay) * 1000, (t[settled] - clicked - delay) / steady, steady * 1000,
                worst / steady, worstMenu / steady
        }' "$home/swaps"
    run=$((run + 1))
done
