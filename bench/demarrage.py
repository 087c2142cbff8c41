#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cold start to first painted frame, peak memory and CPU of the live clock, beside a bare Qt window.

Usage: bench/demarrage.py <build folder> [runs] [seconds of live clock]
Runs under the current display (use xvfb-run for a real X server, or QT_QPA_PLATFORM=offscreen), and the current
sound server if there is one. The start is the program's own executable, as a user starts it: the single-copy
guard, Qt's translations, the settings, the results store and the window; it reports its first frame through
the cadrelia.demarrage logging category. It runs with a home folder of its own, primed by one start so that the
settings and the results file exist, and a fresh runtime folder each time, as after a quit."""
import os, re, signal, statistics, subprocess, sys, tempfile, time

build = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
live = int(sys.argv[3]) if len(sys.argv) > 3 else 30
bench = f"{build}/bench/demarrage"
program = f"{build}/cadrelia"
stay = 1.0  # seconds up after the first frame: what is loaded just after it counts in the peak memory

home = tempfile.mkdtemp(prefix="cadrelia-demarrage-")
base_env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/.config", XDG_DATA_HOME=f"{home}/.local/share",
                XDG_CACHE_HOME=f"{home}/.cache", QT_LOGGING_RULES="cadrelia.demarrage.info=true")
first_frame = re.compile(r"(?:^peint|first frame at) (\d+\.\d+)")


def start(command):
    """Milliseconds from the spawn to the first frame, and the peak memory in MB of the whole run."""
    env = dict(base_env, XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="run-", dir=home))
    t0 = time.time()
    p = subprocess.Popen(command, cwd=home, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    frame = None
    for line in p.stdout:
        m = first_frame.search(line)
        if m:
            frame = (float(m.group(1)) - t0) * 1000
            break
    time.sleep(stay)
    p.send_signal(signal.SIGTERM)
    _, _, usage = os.wait4(p.pid, 0)
    p.stdout.close()
    p.returncode = 0
    if frame is None:
        sys.exit(f"{command[0]}: no first frame reported")
    return frame, usage.ru_maxrss / 1024


def run(mode, seconds):
    t0 = time.time()
    p = subprocess.run([bench, mode, str(seconds)], capture_output=True, text=True, timeout=seconds + 60, cwd=home,
                       env=base_env)
    out = dict()
    for line in p.stdout.splitlines():
        words = line.split()
        if words[0] == "peint":
            out["start_ms"] = (float(words[1]) - t0) * 1000
        elif words[0] == "cpu":
            out["cpu_s"] = float(words[1])
            out["rss_mb"] = int(words[3]) / 1024
        elif words[0] == "cpu_pose":  # read once the start has settled, a few seconds after the first frame
            out["settled_after_s"], out["settled_cpu_s"] = int(words[1]), float(words[2])
    return out


start([program])  # the settings and the results file, as every later start finds them
commands = {"nu": [bench, "nu", "600"], "programme": [program]}
starts = {"nu": [], "programme": []}
rss = {"nu": [], "programme": []}
for _ in range(runs):
    for mode in ("nu", "programme"):  # side by side, alternating
        ms, mb = start(commands[mode])
        starts[mode].append(ms)
        rss[mode].append(mb)

m = {k: statistics.median(v) for k, v in starts.items()}
mem = {k: statistics.median(v) for k, v in rss.items()}
print(f"first frame, median of {runs}: bare {m['nu']:.1f} ms, program {m['programme']:.1f} ms, "
      f"ratio {m['programme'] / m['nu']:.2f}")
print(f"peak memory, median: bare {mem['nu']:.1f} MB, program {mem['programme']:.1f} MB, "
      f"difference {mem['programme'] - mem['nu']:.1f} MB")
if live:
    # From the moment the start has settled to the end of the stay, in the same run.
    cpu = {}
    for mode in ("nu", "programme", "question"):
        r = run(mode, live)
        if "settled_cpu_s" not in r or live <= r["settled_after_s"]:
            sys.exit(f"the live clock needs more than {r.get('settled_after_s', 5)} s to be measured settled")
        cpu[mode] = (r["cpu_s"] - r["settled_cpu_s"]) / (live - r["settled_after_s"]) * 100
    print(f"CPU once settled, over {live} s after the first frame, % of one core: bare {cpu['nu']:.2f}, "
          f"live clock {cpu['programme']:.2f}, idle level-1 question {cpu['question']:.2f}")
