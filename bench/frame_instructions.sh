#!/bin/sh
# Instructions one 1920 x 1080 race frame costs, pixels included, counted by callgrind with
# Mesa's rasteriser on the calling thread: stable to a fraction of a percent from run to run
# however busy the machine is, so two builds can be compared where wall times cannot.
# Usage, from the repository root after a build, under a display:
#   xvfb-run -a -s "-screen 0 1920x1080x24" bench/frame_instructions.sh [LEVEL [PASS [BANNER]]]
# LEVEL: 5, 15 or 25 (default 15). PASS: 0 the whole frame (default), 1 without the meshes,
# 2 without the water, 3 without the sky, 4 without the interface. BANNER: 1 with the advert
# banner the race shows along the bottom, 0 without (default). Takes two or three minutes.
# Prints the frame's count and the frame in the two yardsticks counted the same way: the plain
# pass (bench/bare/PlainPass.h, a full-screen triangle whose pixels each take one sin * cos)
# and the textured full-screen pass of the render benchmark (bench/FullScreenPass.h).
set -eu
build=${BUILD_DIR:-build}
level=${1:-15}
pass=${2:-0}
banner=${3:-0}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
count() {
    LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
        "$build/bench/frontend_frame_instructions" --benchmark_filter="$1" >/dev/null 2>&1
    sed -n 's/^summary: //p' "$out"
}
frame=$(count "raceFrameInstructions/level:$level/pass:$pass/banner:$banner/")
plain=$(count "plainPassInstructions")
textured=$(count "fullScreenPassInstructions")
ratio() { awk -v f="$frame" -v p="$1" 'BEGIN { printf "%.2f", f / p }'; }
echo "level $level, pass $pass left out, banner $banner: $frame instructions a frame"
echo "  plain pass $plain: $(ratio "$plain") plain passes"
echo "  textured pass $textured: $(ratio "$textured") textured passes"
