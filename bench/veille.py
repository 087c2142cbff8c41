#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""CPU of the live clock and of an idle level-1 question, at 100 % and in full screen, per 30 s.

Usage: bench/veille.py <build folder> [reference build folder] [runs]
Runs under the current display (a real X server with a window manager, for full screen). With a reference
build the two are measured side by side, alternating, and the ratio is printed. Beside them, the floor: a bare Qt
window that only moves one small opaque box every 80 ms, as the caterpillar crawls on the live clock, and the live
clock's ratio to it; and the same crawl of the program's own pictures (the caterpillar, transparent, over the
background picture) in plain Qt widgets, with the ratio to that."""
import os, statistics, subprocess, sys, tempfile

builds = [sys.argv[1]] + ([sys.argv[2]] if len(sys.argv) > 2 and sys.argv[2] else [])
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
seconds = 30
# Full screen is remembered per user: keep the bench's settings away from the real ones.
env = dict(os.environ, XDG_CONFIG_HOME=tempfile.mkdtemp(), HOME=tempfile.mkdtemp())


def run(build, mode, duration, extra):
    p = subprocess.run([f"{build}/bench/demarrage", mode, str(duration)] + list(extra), capture_output=True, text=True,
                       timeout=duration + 60, env=env)
    # "cpu <s> rss_max_kb <kB>" and "cpu_pose <after s> <s>": the numbers of each line, in order.
    return {l.split()[0]: [float(w) for w in l.split()[1:] if w.replace(".", "", 1).isdigit()]
            for l in p.stdout.splitlines() if l.startswith("cpu")}


def settle_time(build):
    """Seconds after the first frame at which the build's bench reads the CPU once settled; None if it does not."""
    r = run(build, "nu", 7, ())
    return int(r["cpu_pose"][0]) if "cpu_pose" in r else None


def cpu(build, mode, extra, settle):
    """CPU seconds of `seconds` spent up in the mode: read once settled in the same run (the mode set, the start's
    leftovers done), which leaves out the start-up's own spread; a build whose bench reports no such reading is
    given its start-up measured in a run apart."""
    if settle is None:
        return run(build, mode, seconds, extra)["cpu"][0] - run(build, mode, 0, extra)["cpu"][0]
    r = run(build, mode, seconds + settle, extra)
    return r["cpu"][0] - r["cpu_pose"][1]


cases = [(m, e) for m in ("horloge", "question") for e in ((), ("plein",))]
planchers = [("nu-chenille", ()), ("nu-image", ())]
# One way of measuring for every build, so that the ratios compare like with like.
settles = {settle_time(b) for b in builds}
settle = settles.pop() if len(settles) == 1 else None
figures = {}
for _ in range(runs):
    for case in cases + planchers:
        for build in builds if case not in planchers else builds[:1]:  # side by side, alternating
            mode, extra = case
            figures.setdefault((build, case), []).append(cpu(build, mode, extra, settle))

floor, pictures = (statistics.median(figures[(builds[0], p)]) for p in planchers)
for mode, extra in cases:
    name = f"{'live clock' if mode == 'horloge' else 'idle question'}, {'full screen' if extra else '100 %'}"
    medians = [statistics.median(figures[(b, (mode, extra))]) for b in builds]
    line = f"CPU s per {seconds} s, median of {runs}, {name}: " + " / ".join(f"{m:.3f}" for m in medians)
    if len(medians) == 2 and medians[1] > 0:
        line += f" (this build / reference {medians[0] / medians[1]:.2f})"
    # The live clock is held to the floor; an idle question, which moves nothing, to its own bound.
    if mode == "horloge" and floor > 0 and pictures > 0:
        line += f" (/ floor: " + " / ".join(f"{m / floor:.2f}" for m in medians) + ")"
        line += f" (/ pictures in plain Qt: " + " / ".join(f"{m / pictures:.2f}" for m in medians) + ")"
    print(line)
print(f"CPU s per {seconds} s, median of {runs}, floor (bare Qt window, one opaque box moved every 80 ms): {floor:.3f}")
print(f"CPU s per {seconds} s, median of {runs}, the caterpillar's picture over the background's, plain Qt: "
      f"{pictures:.3f}")
