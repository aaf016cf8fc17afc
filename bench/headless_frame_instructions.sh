#!/bin/sh
# Instructions one steady headless race frame costs, the game's own work only: callgrind counts
# an autopiloted run of 900 frames and one of 300, and the difference over the 600 frames
# between them leaves out start-up, loading and the first frames. Stable from run to run, so
# two builds can be compared where wall times cannot.
# Usage, from the repository root after a build: bench/headless_frame_instructions.sh [LEVEL...]
# (default levels 1, 15 and 30). Takes a few seconds a level.
set -eu
build=${BUILD_DIR:-build}
export JETSKI_DATA_DIR=${JETSKI_DATA_DIR:-$build/data}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
count() {
    valgrind --tool=callgrind --callgrind-out-file="$out" "$build/jetski" --headless --level "$1" --autoplay \
        --frames "$2" >/dev/null 2>&1 || true
    sed -n 's/^summary: //p' "$out"
}
[ $# -gt 0 ] || set -- 1 15 30
for level in "$@"; do
    short=$(count "$level" 300)
    long=$(count "$level" 900)
    echo "level $level: $(((long - short) / 600)) instructions a frame"
done
