#!/usr/bin/env python3
"""What a player hears, without a speaker: the game runs through SDL's disk audio driver (16-bit
stereo at 44.1 kHz) for the menu (15 s) and an autopiloted race at levels 3, 13 and 23 (1200
frames), then level 3 again with --music-volume 0 and with --volume 0. Prints every second's RMS,
peak and clipped samples, and a last line per run. Exits 1 when a second of the menu or a race is
silent (RMS under 0.01), a sample clips, the race is not quieter without its music, or volume 0
is not silence. Run from the repository root after a build, with a display
(xvfb-run -a -s "-screen 0 1280x720x24" bench/audio_levels.py); BUILD_DIR picks the build."""
import math
import os
import statistics
import struct
import subprocess
import sys
import tempfile

AUDIBLE = 0.01
RATE = 44100
CHANNELS = 2


def seconds_of(path):
    with open(path, "rb") as f:
        data = f.read()
    count = len(data) // 2
    samples = struct.unpack("<%dh" % count, data[: count * 2])
    per_second = RATE * CHANNELS
    out = []
    for start in range(0, count - per_second + 1, per_second):
        window = samples[start : start + per_second]
        rms = math.sqrt(sum(s * s for s in window) / per_second) / 32768.0
        peak = max(abs(s) for s in window) / 32768.0
        clipped = sum(1 for s in window if s >= 32767 or s <= -32768)
        out.append((rms, peak, clipped))
    return out


def run(binary, folder, name, arguments):
    raw = os.path.join(folder, name + ".raw")
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw, XDG_CONFIG_HOME=folder)
    command = [binary, "--offline", "--save", os.path.join(folder, name + ".db")] + arguments
    subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    seconds = seconds_of(raw)
    print("%s: %s" % (name, " ".join(arguments)))
    print("  second     rms    peak  clipped")
    for i, (rms, peak, clipped) in enumerate(seconds):
        print("  %6d  %.4f  %.4f  %7d" % (i, rms, peak, clipped))
    return seconds


def main():
    build = os.environ.get("BUILD_DIR", "build")
    binary = os.path.join(build, "jetski")
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        runs = {"menu": run(binary, folder, "menu", ["--frames", "900"])}
        for level in (3, 13, 23):
            runs["level %d" % level] = run(
                binary, folder, "level%d" % level, ["--level", str(level), "--autoplay", "--frames", "1200"])
        race = ["--level", "3", "--autoplay", "--frames", "1200"]
        without = run(binary, folder, "level3-no-music", race + ["--music-volume", "0"])
        silent = run(binary, folder, "level3-volume-0", race + ["--volume", "0"])
    for name, seconds in runs.items():
        quiet = [i for i, s in enumerate(seconds) if s[0] < AUDIBLE]
        clipped = sum(s[2] for s in seconds)
        print("%-9s %3d s, RMS %.4f to %.4f, peak %.4f, %d clipped%s" % (
            name, len(seconds), min(s[0] for s in seconds), max(s[0] for s in seconds),
            max(s[1] for s in seconds), clipped, ", silent seconds %s" % quiet if quiet else ""))
        if quiet or clipped or not seconds:
            faults.append(name)
    with_music = statistics.median(s[0] for s in runs["level 3"])
    no_music = statistics.median(s[0] for s in without)
    print("level 3 median RMS: %.4f with music, %.4f without" % (with_music, no_music))
    if not no_music < with_music * 0.95:
        faults.append("music not heard")
    if not silent or max(s[1] for s in silent) != 0.0:
        faults.append("volume 0 not silent")
    print("faults: " + (", ".join(faults) if faults else "none"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
