#!/usr/bin/env python3
"""Measures how long Velmora takes to start: from launching the process to the first frame of the
scene after loading, less the loading scene's fixed 1.0 s of timers. Runs the game five times in a
window (under xvfb-run when there is no display) and prints each run and the median. Beside each run
of the game it runs the bare window benchmark (a program that only opens a window with a GL context
as the game does and shows one cleared frame) and prints its time too: the floor that the machine's
window system and GL driver set.

Usage: scripts/measure-startup.py [path/to/velmora] [extra game options...]
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5
LOADING_TIMERS_MS = 1000.0
REPORT = re.compile(r"first frame (?:after loading )?shown by (\d+)\.(\d{9})")


def milliseconds_to_report(command):
    launched = time.time_ns()
    result = subprocess.run(command, capture_output=True, text=True, timeout=60)
    match = REPORT.search(result.stderr)
    if result.returncode != 0 or not match:
        sys.exit(f"{command[0]} did not report its first frame:\n{result.stderr}")
    shown = int(match.group(1)) * 10**9 + int(match.group(2))
    return (shown - launched) / 1e6


def one_run(executable, extra):
    with tempfile.TemporaryDirectory(prefix="velmora-startup-") as data:
        return milliseconds_to_report([executable, "--startup-time", "--data-dir", data, *extra]) - LOADING_TIMERS_MS


def main():
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        if not shutil.which("xvfb-run"):
            sys.exit("no display and no xvfb-run")
        os.execvp("xvfb-run", ["xvfb-run", "-a", sys.executable, *sys.argv])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args = sys.argv[1:]
    executable = args.pop(0) if args and not args[0].startswith("-") else os.path.join(
        root, "build", "app", "desktop", "velmora")
    bare_window = os.path.join(root, "build", "bench", "bench_bare_window")
    times = []
    floors = []
    for index in range(1, RUNS + 1):
        times.append(one_run(executable, args))
        line = f"run {index}: {times[-1]:.1f} ms"
        if os.access(bare_window, os.X_OK):
            floors.append(milliseconds_to_report([bare_window]))
            line += f" (bare window: {floors[-1]:.1f} ms)"
        print(line)
    print(f"median of {RUNS}: {statistics.median(times):.1f} ms "
          f"(process launch to the first frame after loading, less the {LOADING_TIMERS_MS:.0f} ms of timers)")
    if floors:
        print(f"bare window, median of {RUNS}: {statistics.median(floors):.1f} ms "
              "(process launch to one cleared frame shown in a window with a GL context)")


if __name__ == "__main__":
    main()
