#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cold start to first painted frame with 100 class sets in the account's folder, beside the same start with none.

Usage: bench/exercices_demarrage.py <build folder> [pairs]
The program's own executable is started as a user starts it, alternately with and without the sets, each in a home
folder of its own primed by one start, so that the machine's load falls on both alike; the ratio is the median of
the pairs' ratios. Runs under the current display (QT_QPA_PLATFORM=offscreen, or xvfb-run)."""
import os, re, signal, statistics, subprocess, sys, tempfile, time

build = os.path.abspath(sys.argv[1])
pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
program = f"{build}/cadrelia"
first_frame = re.compile(r"(?:^peint|first frame at) (\d+\.\d+)")
kinds = ["0", "0,30", "0,15,30,45", "quarts", "moins", "0,5,10,15,20,25,30,35,40,45,50,55"]


def home(with_sets):
    h = tempfile.mkdtemp(prefix="cadrelia-exercices-")
    folder = f"{h}/.local/share/cadrelia/exercices"
    os.makedirs(folder)
    for i in range(100 if with_sets else 0):
        with open(f"{folder}/exercice-{i:03}.exercice", "w", encoding="utf-8") as f:
            f.write(f"clé=cle-{i}\nnom=Exercice de la classe {i}\nheures={i % 12}-{i % 12 + 11}\n"
                    f"minutes={kinds[i % 6]}\n")
    return h


def start(h):
    env = dict(os.environ, HOME=h, XDG_CONFIG_HOME=f"{h}/.config", XDG_DATA_HOME=f"{h}/.local/share",
               XDG_CACHE_HOME=f"{h}/.cache", XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="run-", dir=h),
               QT_LOGGING_RULES="cadrelia.demarrage.info=true")
    t0 = time.time()
    p = subprocess.Popen([program], cwd=h, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    frame = None
    for line in p.stdout:
        m = first_frame.search(line)
        if m:
            frame = (float(m.group(1)) - t0) * 1000
            break
    p.send_signal(signal.SIGTERM)
    p.wait()
    p.stdout.close()
    if frame is None:
        sys.exit("no first frame reported")
    return frame


homes = {True: home(True), False: home(False)}
for h in homes.values():
    start(h)
with_sets, without, ratios = [], [], []
for i in range(pairs):
    order = [True, False] if i % 2 == 0 else [False, True]
    times = {k: start(homes[k]) for k in order}
    with_sets.append(times[True])
    without.append(times[False])
    ratios.append(times[True] / times[False])
print(f"start to first frame over {pairs} pairs: median {statistics.median(with_sets):.1f} ms with 100 class sets, "
      f"{statistics.median(without):.1f} ms without; ratio median {statistics.median(ratios):.3f} "
      f"(quartiles {statistics.quantiles(ratios, n=4)[0]:.3f} to {statistics.quantiles(ratios, n=4)[2]:.3f})")
