#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cold start to first painted frame, peak memory and CPU of the live clock, beside a bare Qt window.

Usage: bench/demarrage.py <build folder> [runs] [seconds of live clock]
Runs under the current display (use xvfb-run for a real X server, or QT_QPA_PLATFORM=offscreen)."""
import statistics, subprocess, sys, time

build = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
live = int(sys.argv[3]) if len(sys.argv) > 3 else 30
exe = f"{build}/bench/demarrage"


def run(mode, seconds):
    t0 = time.time()
    p = subprocess.run([exe, mode, str(seconds)], capture_output=True, text=True, timeout=seconds + 60)
    out = dict()
    for line in p.stdout.splitlines():
        words = line.split()
        if words[0] == "peint":
            out["start_ms"] = (float(words[1]) - t0) * 1000
        elif words[0] == "cpu":
            out["cpu_s"] = float(words[1])
            out["rss_mb"] = int(words[3]) / 1024
    return out


starts = {"nu": [], "programme": []}
rss = {"nu": [], "programme": []}
for _ in range(runs):
    for mode in ("nu", "programme"):  # side by side, alternating
        r = run(mode, 0)
        starts[mode].append(r["start_ms"])
        rss[mode].append(r["rss_mb"])

cpu = {}
for mode in ("nu", "programme", "question"):
    idle = run(mode, 0)["cpu_s"]
    r = run(mode, live)
    cpu[mode] = (r["cpu_s"] - idle) / live * 100

m = {k: statistics.median(v) for k, v in starts.items()}
mem = {k: statistics.median(v) for k, v in rss.items()}
print(f"first frame, median of {runs}: bare {m['nu']:.1f} ms, program {m['programme']:.1f} ms, "
      f"ratio {m['programme'] / m['nu']:.2f}")
print(f"peak memory, median: bare {mem['nu']:.1f} MB, program {mem['programme']:.1f} MB, "
      f"difference {mem['programme'] - mem['nu']:.1f} MB")
print(f"CPU over {live} s after the first frame, % of one core: bare {cpu['nu']:.2f}, "
      f"live clock {cpu['programme']:.2f}, idle level-1 question {cpu['question']:.2f}")
