#!/bin/sh
# Time to the first presented frame: the game beside a bare SDL2 window with a GL 3.3 core
# context and one cleared frame, of the same mode and size, in interleaved hyperfine rounds.
# A preloaded hook ends each program at its first swap. Run from the repository root after a
# build; needs hyperfine, python3 and Xvfb (xvfb-run).
#
#   bench/first_frame.sh [--size WxH] [--fullscreen]
#
# Each run starts an X server of its own (Xvfb, no window manager) whose screen gives the game
# a window of WxH (1280x720 unless given): the game opens at two thirds of a large screen, so
# a windowed run's screen is 1.5 times the size, a fullscreen run's the size itself. Windowed,
# the bare window opens at WxH; with --fullscreen the game covers the screen, and beside it the
# bare window does so as a borderless window (what the game does without a window manager) and
# the SDL way (`SDL_WINDOW_FULLSCREEN_DESKTOP`, which waits for a window manager that never
# answers there). The ratios are the game's to the first bare window, by minimum and median.
# ROUNDS rounds (3) of RUNS runs (10) each, the order of the programs swapped every round.
# With DISPLAY set and no --size it uses that display as it is, with one round's order.
# Mesa's shader cache stays on, as a player's would be; the home folder is a fresh one for the
# whole measurement. FIRST_FRAME_REPORT=FILE also writes the summary there.
set -eu
size=""
fullscreen=""
while [ $# -gt 0 ]; do
    case $1 in
    --size) size=$2; shift 2 ;;
    --fullscreen) fullscreen=1; shift ;;
    *) echo "usage: $0 [--size WxH] [--fullscreen]" >&2; exit 2 ;;
    esac
done
if [ -z "${FIRST_FRAME_INSIDE:-}" ] && { [ -n "$size" ] || [ -z "${DISPLAY:-}" ]; }; then
    size=${size:-1280x720}
    width=${size%x*}
    height=${size#*x}
    if [ -n "$fullscreen" ]; then
        screen="${width}x${height}"
    else
        screen="$((width * 3 / 2))x$((height * 3 / 2))"
    fi
    export FIRST_FRAME_INSIDE=1
    exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" --size "$size" ${fullscreen:+--fullscreen}
fi
size=${size:-1280x720}
build=${BUILD_DIR:-build}
hook=$(realpath "$build/bench/bare/libfirst_swap_hook.so")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
run="env HOME=$home LD_PRELOAD=$hook"
bare="$run $build/bench/bare/bare_window --size $size"
game="$run $build/jetski --save $home/progress.db"
if [ -n "$fullscreen" ]; then
    set -- "bare borderless" "$bare --borderless" "bare fullscreen" "$bare --fullscreen" "game" "$game --fullscreen"
    mode="fullscreen"
else
    set -- "bare window" "$bare" "game" "$game"
    mode="windowed"
fi
rounds=${ROUNDS:-3}
round=1
while [ "$round" -le "$rounds" ]; do
    # The programs in the order given, and every other round in the opposite order.
    args=""
    i=1
    while [ "$i" -lt $# ]; do
        if [ $((round % 2)) -eq 1 ]; then
            args="$args -n \"\${$i}\" \"\${$((i + 1))}\""
        else
            args="-n \"\${$i}\" \"\${$((i + 1))}\" $args"
        fi
        i=$((i + 2))
    done
    eval hyperfine --warmup 3 --runs "${RUNS:-10}" -N --style basic --export-json "$home/round$round.json" "$args" \
        >"$home/round$round.txt"
    round=$((round + 1))
done
python3 - "$home" "$rounds" "$mode" "$size" "${FIRST_FRAME_REPORT:-/dev/null}" <<'EOF'
import json, statistics, sys
home, rounds, mode, size, report = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
times, names, per_round = {}, [], []
for r in range(1, rounds + 1):
    with open(f"{home}/round{r}.json") as f:
        results = json.load(f)["results"]
    mins = {}
    for result in results:
        name = result["command"]
        if name not in times:
            times[name] = []
        times[name] += [t * 1000 for t in result["times"]]
        mins[name] = min(result["times"]) * 1000
    per_round.append(mins)
names = [n for n in times if n != "game"] + ["game"]
yardstick = names[0]
lines = [f"first frame, {mode}, {size}, {rounds} rounds of {len(times['game']) // rounds} runs (milliseconds)"]
for name in names:
    t = times[name]
    lines.append(f"  {name:16s} min {min(t):6.1f}  median {statistics.median(t):6.1f}")
game, bare = times["game"], times[yardstick]
lines.append(f"  game / {yardstick}: {min(game) / min(bare):.2f} by the minimum, "
             f"{statistics.median(game) / statistics.median(bare):.2f} by the median")
lines.append("  by the minimum, round by round: " +
             ", ".join(f"{m['game'] / m[yardstick]:.2f}" for m in per_round))
text = "\n".join(lines)
print(text)
with open(report, "w") as f:
    f.write(text + "\n")
EOF
