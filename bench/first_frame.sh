#!/bin/sh
# Time to the first presented frame: the game beside a bare SDL2 window with a GL 3.3 core
# context and one cleared frame, in one hyperfine run. A preloaded hook ends each program at
# its first swap. Run from the repository root after a build; needs hyperfine and a display
# (xvfb-run -a -s "-screen 0 1920x1080x24" bench/first_frame.sh). Mesa's shader cache stays
# on, as a player's would be; the home folder is a fresh one for the run.
set -eu
build=${BUILD_DIR:-build}
hook=$(realpath "$build/bench/bare/libfirst_swap_hook.so")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
hyperfine --warmup 3 --runs "${RUNS:-30}" -N \
    --export-markdown "${FIRST_FRAME_REPORT:-/dev/null}" \
    -n "bare window" "env HOME=$home LD_PRELOAD=$hook $build/bench/bare/bare_window" \
    -n "game" "env HOME=$home LD_PRELOAD=$hook $build/jetski --save $home/progress.db"
