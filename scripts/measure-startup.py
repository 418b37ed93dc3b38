#!/usr/bin/env python3
"""Measures how long Velmora takes to start: from launching the process to the first frame of the
scene after loading, less the loading scene's fixed 1.0 s of timers. Runs the game five times in a
window (under xvfb-run when there is no display) and prints each run and the median.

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
REPORT = re.compile(r"first frame after loading shown by (\d+)\.(\d{9})")


def one_run(executable, extra):
    with tempfile.TemporaryDirectory(prefix="velmora-startup-") as data:
        launched = time.time_ns()
        result = subprocess.run([executable, "--startup-time", "--data-dir", data, *extra],
                                capture_output=True, text=True, timeout=60)
    match = REPORT.search(result.stderr)
    if result.returncode != 0 or not match:
        sys.exit(f"velmora did not report its start-up:\n{result.stderr}")
    shown = int(match.group(1)) * 10**9 + int(match.group(2))
    return (shown - launched) / 1e6 - LOADING_TIMERS_MS


def main():
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        if not shutil.which("xvfb-run"):
            sys.exit("no display and no xvfb-run")
        os.execvp("xvfb-run", ["xvfb-run", "-a", sys.executable, *sys.argv])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args = sys.argv[1:]
    executable = args.pop(0) if args and not args[0].startswith("-") else os.path.join(
        root, "build", "app", "desktop", "velmora")
    times = [one_run(executable, args) for _ in range(RUNS)]
    for index, ms in enumerate(times, 1):
        print(f"run {index}: {ms:.1f} ms")
    print(f"median of {RUNS}: {statistics.median(times):.1f} ms "
          f"(process launch to the first frame after loading, less the {LOADING_TIMERS_MS:.0f} ms of timers)")


if __name__ == "__main__":
    main()
