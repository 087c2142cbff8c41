#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Records a sink's monitor with its arrival times, then matches the recording against the driver's log.

  audio_analyse.py record SOURCE LATENCY_MSEC RAW TIMES      (until SIGTERM)
  audio_analyse.py analyse RAW TIMES LOG SOUND_FOLDER [SUMMARY_JSON]
  audio_analyse.py table NAME=SUMMARY_JSON...                (the summaries side by side)

Both sides use CLOCK_MONOTONIC: the driver's steady_clock and Python's time.monotonic_ns().
"""

import array
import bisect
import json
import os
import re
import signal
import statistics
import subprocess
import sys
import time

RATE = 48000
BLOCK = RATE // 1000      # envelope blocks of 1 ms
THRESHOLD = 2000          # the test tones peak near 16000
END_SILENCE_BLOCKS = 5    # a cue has ended after 5 ms of silence
LENGTH_TOLERANCE = 0.003  # heard length against the file's own, in seconds
FREQUENCY_TOLERANCE = 0.04
CLOCK_UNCERTAINTY = 0.005  # onsets are searched from this long before the call
SILENCE_PEAK = 256        # what may remain of a cue after its end (-42 dBFS): resampler ringing, no offset
AFTER_START = 0.003       # the silence after a cue is checked from this long after its file's end...
AFTER_LENGTH = 0.150      # ...for this long, or up to the next cue


class Stop(Exception):
    pass


def record(source, latency_msec, raw_path, times_path):
    def stop(*_):
        raise Stop()

    signal.signal(signal.SIGTERM, stop)
    parec = subprocess.Popen(["parec", "-d", source, "--raw", "--format=s16le", f"--rate={RATE}",
                              "--channels=1", f"--latency-msec={latency_msec}"], stdout=subprocess.PIPE)
    total = 0
    with open(raw_path, "wb") as raw, open(times_path, "w") as times:
        try:
            while True:
                data = os.read(parec.stdout.fileno(), 65536)
                if not data:
                    break
                total += len(data)
                times.write(f"{time.monotonic_ns()} {total}\n")
                raw.write(data)
        except Stop:
            pass
    parec.terminate()
    parec.wait()


class Recording:
    def __init__(self, raw_path, times_path):
        self.samples = array.array("h")
        with open(raw_path, "rb") as raw:
            self.samples.frombytes(raw.read())
        s = self.samples
        self.envelope = [max(max(s[i:i + BLOCK]), -min(s[i:i + BLOCK])) for i in range(0, len(s) - BLOCK + 1, BLOCK)]
        # Every byte read at time t was captured before t, so t - samples/RATE bounds the recording's origin
        # from above. The monitor gains a little time at each rewind of the sink (each new stream), so the
        # origin is estimated near each moment, as the smallest bound of the reads around it.
        self.read_times, self.bounds = [], []
        with open(times_path) as times:
            for line in times:
                t_ns, total = map(int, line.split())
                self.read_times.append(t_ns / 1e9)
                self.bounds.append(t_ns / 1e9 - (total // 2) / RATE)

    def origin_near(self, t):
        low = bisect.bisect_left(self.read_times, t - 0.5)
        high = bisect.bisect_right(self.read_times, t + 1.0)
        return min(self.bounds[low:high] or self.bounds)

    def index(self, t):
        return max(0, int(round((t - self.origin_near(t)) * RATE)))

    def time(self, index, near):
        return self.origin_near(near) + index / RATE

    def frequency(self, start, end):
        s = self.samples
        crossings = sum(1 for i in range(start + 1, min(end, len(s))) if (s[i - 1] < 0) != (s[i] < 0))
        return crossings / 2 / ((end - start) / RATE) if end > start else 0.0

    def audible(self, block):
        return block < len(self.envelope) and self.envelope[block] >= THRESHOLD

    def onset(self, start, end, frequency):
        """First sample in [start, end) where the expected tone is sounding."""
        for block in range(start // BLOCK, min(end // BLOCK, len(self.envelope))):
            if not self.audible(block):
                continue
            first = block * BLOCK
            # The tone must hold for the 10 ms after this block (which it may fill only in part). A sound that ends
            # sooner is judged on what it has: a few milliseconds of another tone followed by silence can count
            # as many crossings as this tone.
            window_end = first + 11 * BLOCK
            audible_end = first + BLOCK
            while audible_end < window_end and self.audible(audible_end // BLOCK):
                audible_end += BLOCK
            quiet = range(audible_end // BLOCK, audible_end // BLOCK + END_SILENCE_BLOCKS)
            if audible_end < window_end and not any(self.audible(b) for b in quiet):
                window_end = audible_end
            if abs(self.frequency(first + BLOCK, window_end) - frequency) > FREQUENCY_TOLERANCE * 2 * frequency:
                continue
            if block > 0 and not self.audible(block - 1):
                return next((i for i in range(first, first + BLOCK) if abs(self.samples[i]) >= THRESHOLD), first)
            return self.switch(max(start, first - 10 * BLOCK), first + 20 * BLOCK, frequency) or first
        return None

    def switch(self, start, end, frequency):
        """Where another tone gives way to this one: the first upward zero crossing followed by
        four periods of this tone (late by less than one period)."""
        s, period = self.samples, RATE / frequency
        crossings = [i for i in range(max(start, 1), min(end, len(s))) if s[i - 1] < 0 <= s[i]]
        for k in range(len(crossings) - 4):
            if all(abs(crossings[k + j + 1] - crossings[k + j] - period) <= 0.1 * period for j in range(4)):
                return crossings[k]
        return None

    def after(self, start, end):
        """Peak and largest 1 ms mean of the samples in [start, end): what is left when nothing should play."""
        s = self.samples[start:end]
        if len(s) < BLOCK:
            return None
        means = [abs(sum(s[i:i + BLOCK])) / BLOCK for i in range(0, len(s) - BLOCK + 1, BLOCK)]
        return max(max(s), -min(s)), max(means)

    def end_and_dropouts(self, onset, limit):
        """End of the sound started at `onset` (before `limit`), and the silent blocks inside it."""
        block, quiet, dropouts = onset // BLOCK + 1, 0, 0
        while block < min(limit // BLOCK, len(self.envelope)):
            if self.audible(block):
                dropouts += quiet
                quiet = 0
            else:
                quiet += 1
                if quiet >= END_SILENCE_BLOCKS:
                    break
            block += 1
        end_block = block - quiet + 1 if quiet else block
        last = min(end_block * BLOCK, limit)
        # Refine to the last loud sample.
        while last > onset and abs(self.samples[last - 1]) < THRESHOLD:
            last -= 1
        return last, dropouts


def read_sounds(folder):
    """Pitch, length and format of each test tone; soxi reads the extensible headers of 24-bit files."""
    sounds = {}
    for name in os.listdir(folder):
        match = re.fullmatch(r"f(\d+)\.wav", name)
        if match:
            def info(option):
                return subprocess.run(["soxi", option, os.path.join(folder, name)], check=True,
                                      capture_output=True, text=True).stdout.strip()
            channels = "mono" if info("-c") == "1" else "stereo"
            sounds[name] = (int(match.group(1)), int(info("-s")) / int(info("-r")),
                            f"{info('-b')}-bit {channels} {info('-r')} Hz")
    return sounds


def read_log(path):
    events = []
    with open(path) as log:
        for line in log:
            kind, number, name, before, after = line.split()
            events.append({"kind": kind, "n": int(number), "file": name, "t": float(before), "t_after": float(after)})
    return events


def ms(seconds):
    return seconds * 1000.0


def describe(values, unit="ms"):
    if not values:
        return "none"
    return (f"median {statistics.median(values):.1f} {unit}, min {min(values):.1f}, max {max(values):.1f} "
            f"(n={len(values)})")


def analyse(raw_path, times_path, log_path, folder, summary_path=None):
    recording = Recording(raw_path, times_path)
    sounds = read_sounds(folder)
    log = read_log(log_path)
    cues = [e for e in log if e["kind"] != "create" and not e["kind"].startswith("end")]
    # "end-KIND N": finFichier() turned true for cue N of that kind ("end N" for a chain, in older logs).
    ends = {(e["kind"][4:] or "chain", e["n"]): e["t"] for e in log if e["kind"].startswith("end")}

    for i, cue in enumerate(cues):
        frequency, duration, _ = sounds[cue["file"]]
        start = recording.index(cue["t"] - CLOCK_UNCERTAINTY)
        following = cues[i + 1]["t"] if i + 1 < len(cues) else cue["t"] + duration + 1.0
        limit = recording.index(max(following, cue["t"] + 0.005) + 0.2)
        onset = recording.onset(start, limit, frequency)
        cue.update(frequency=frequency, duration=duration, onset=onset)
    for i, cue in enumerate(cues):
        if cue["onset"] is None:
            continue
        later = [c["onset"] for c in cues[i + 1:i + 2] if c["onset"] is not None and c["onset"] > cue["onset"]]
        limit = later[0] if later else len(recording.samples)
        end, dropouts = recording.end_and_dropouts(cue["onset"], limit)
        heard = (end - cue["onset"]) / RATE
        measured = recording.frequency(cue["onset"], end)
        quiet_start = cue["onset"] + int((cue["duration"] + AFTER_START) * RATE)
        quiet_end = min(limit - BLOCK, quiet_start + int(AFTER_LENGTH * RATE))
        cue["after"] = recording.after(quiet_start, quiet_end)
        cue.update(end=end, heard=heard, dropouts=dropouts, latency=recording.time(cue["onset"], cue["t"]) - cue["t"],
                   clean=dropouts == 0 and abs(heard - cue["duration"]) <= LENGTH_TOLERANCE
                   and abs(measured - cue["frequency"]) <= FREQUENCY_TOLERANCE * cue["frequency"])

    def report_group(title, group):
        heard = [c for c in group if c["onset"] is not None]
        clean = [c for c in heard if c["clean"]]
        print(f"{title}: {len(clean)} clean of {len(group)} ({len(group) - len(heard)} not heard, "
              f"{sum(1 for c in heard if c['dropouts'])} with dropouts, "
              f"{sum(1 for c in heard if not c['dropouts'] and not c['clean'])} of wrong length or pitch)")
        print(f"  latency play() -> first sample: {describe([ms(c['latency']) for c in heard])}")
        for c in heard:
            if not c["clean"]:
                print(f"  #{c['n']} {c['file']}: heard {ms(c['heard']):.1f} of {ms(c['duration']):.1f} ms, "
                      f"{c['dropouts']} ms of dropouts, latency {ms(c['latency']):.1f} ms")
        return len(clean) == len(group)

    summary = {}

    def summarise(key, group):
        heard = [c for c in group if c["onset"] is not None]
        latencies = [ms(c["latency"]) for c in heard]
        summary[key] = {"n": len(group), "heard": len(heard), "clean": sum(1 for c in heard if c["clean"]),
                        "latency": latencies}

    print(f"recording: {len(recording.samples) / RATE:.1f} s; cues logged: {len(cues)}")
    calls = [(c["t_after"] - c["t"]) * 1e6 for c in cues]
    print(f"stop+close+open+play call: {describe(calls, 'us')}")
    creation = [e for e in log if e["kind"] == "create"]
    if creation:
        print(f"player creation: {ms(creation[0]['t_after'] - creation[0]['t']):.2f} ms")
    summary["call_us"] = calls
    ok = report_group("first cue after start-up", [c for c in cues if c["kind"] == "startup"])
    summarise("startup", [c for c in cues if c["kind"] == "startup"])
    ok &= report_group("spaced cues (250 ms apart)", [c for c in cues if c["kind"] == "spaced"])
    summarise("spaced", [c for c in cues if c["kind"] == "spaced"])

    seconds = [c for c in cues if c["kind"] == "burst-second"]
    firsts = [c for c in cues if c["kind"] == "burst-first"]
    ok &= report_group("bursts, second cue (5 ms after the first)", seconds)
    summarise("burst", seconds)
    cut_at = [ms(f["heard"]) if f["onset"] is not None else 0.0 for f in firsts]
    lengths = ", ".join(f"{ms(f['duration']):.0f}" for f in firsts)
    print(f"  first cue of a burst heard for: {describe(cut_at)} (file lengths {lengths} ms)")
    summary["burst_cut"] = [c for c, f in zip(cut_at, firsts) if c < ms(f["duration"]) - 1]

    for kind, suffix, title in (("chain-same", "_same", "chained files in one format"),
                                ("chain", "", "chained files, the last in another format")):
        chain = [c for c in cues if c["kind"] == kind]
        if not chain:
            continue
        ok &= report_group(f"{title} (finFichier polled every 10 ms)", chain)
        summarise("chain" + suffix, chain)
        gaps, lags, overlaps = [], [], 0
        for a, b in zip(chain, chain[1:]):
            if b["n"] // 3 != a["n"] // 3 or a["onset"] is None or b["onset"] is None:
                continue
            gap = (b["onset"] - a["end"]) / RATE
            overlaps += gap < 0
            gaps.append(ms(gap))
        for c in chain:
            if c["onset"] is not None and (kind, c["n"]) in ends:
                lags.append(ms(ends[kind, c["n"]] - recording.time(c["end"], c["t"])))
        print(f"  gap between chained files: {describe(gaps)}; overlaps: {overlaps}")
        print(f"  finFichier() true after the last audible sample: {describe(lags)}")
        ok &= overlaps == 0
        summary.update({"gaps" + suffix: gaps, "overlaps" + suffix: overlaps, "end_lags" + suffix: lags})

    # Whatever the format, silence must follow a cue: no offset, no thump, no leftover.
    noisy, formats = [], {}
    for c in cues:
        if c["onset"] is None or c.get("after") is None:
            continue
        peak, offset = c["after"]
        fmt = sounds[c["file"]][2]
        formats.setdefault(fmt, [0, 0, 0.0])
        formats[fmt][0] += 1
        formats[fmt][2] = max(formats[fmt][2], offset)
        if peak > SILENCE_PEAK:
            formats[fmt][1] += 1
            noisy.append(c)
    print("silence after the cues (peak above "
          f"{SILENCE_PEAK} in the {ms(AFTER_LENGTH):.0f} ms after a file's end):")
    for fmt, (n, bad, offset) in sorted(formats.items()):
        print(f"  {fmt}: {bad} of {n} not silent, largest 1 ms mean {offset:.0f}")
    for c in noisy[:10]:
        print(f"  #{c['n']} {c['kind']} {c['file']}: peak {c['after'][0]}, mean {c['after'][1]:.0f}")
    summary.update(after_checked=sum(n for n, _, _ in formats.values()), after_noisy=len(noisy),
                   after_offset=max((o for _, _, o in formats.values()), default=0.0))
    ok &= not noisy
    if summary_path:
        with open(summary_path, "w") as out:
            json.dump(summary, out)
    return ok


def table(columns):
    """One row per figure, one column per summary."""
    names, summaries = [], []
    for column in columns:
        name, path = column.rsplit("=", 1)
        names.append(name)
        try:
            with open(path) as f:
                summaries.append(json.load(f))
        except (OSError, ValueError):
            summaries.append(None)

    def median_max(values):
        return f"{statistics.median(values):.1f} / {max(values):.1f}" if values else "-"

    def spread(values):
        return f"{statistics.median(values):.1f} [{min(values):.1f}-{max(values):.1f}]" if values else "-"

    def clean(group):
        return f"{group['clean']}/{group['n']} ({group['n'] - group['heard']} unheard)"

    rows = [
        ("400 spaced cues clean", lambda s: clean(s["spaced"])),
        ("play call to first sample, median / max ms", lambda s: median_max(s["spaced"]["latency"])),
        ("first cue after start-up, ms", lambda s: median_max(s["startup"]["latency"])),
        ("burst: second cue clean", lambda s: clean(s["burst"])),
        ("burst: first cue cut after, median ms", lambda s: spread(s["burst_cut"])),
        ("chain in one format: files clean", lambda s: clean(s["chain_same"]) if "chain_same" in s else "-"),
        ("chain in one format: gaps, ms", lambda s: spread(s.get("gaps_same", []))),
        ("chain in one format: end seen after last sample, ms", lambda s: spread(s.get("end_lags_same", []))),
        ("chain, last file in another format: files clean", lambda s: clean(s["chain"])),
        ("chain, last file in another format: gaps, ms", lambda s: spread(s["gaps"])),
        ("chain, last file in another format: end seen after, ms", lambda s: spread(s["end_lags"])),
        ("cues not followed by silence", lambda s: f"{s['after_noisy']}/{s['after_checked']}"),
        ("largest offset after a cue (of 32768)", lambda s: f"{s['after_offset']:.0f}"),
        ("stop+close+open+play call, median us", lambda s: f"{statistics.median(s['call_us']):.0f}"),
    ]
    cells = [[title] + [fill(s) if s else "failed" for s in summaries] for title, fill in rows]
    header = [""] + names
    widths = [max(len(r[i]) for r in cells + [header]) for i in range(len(header))]
    for r in [header] + cells:
        print(" | ".join(cell.ljust(w) for cell, w in zip(r, widths)).rstrip())


def main(argv):
    if len(argv) == 6 and argv[1] == "record":
        record(*argv[2:])
        return 0
    if len(argv) in (6, 7) and argv[1] == "analyse":
        return 0 if analyse(*argv[2:]) else 1
    if len(argv) >= 3 and argv[1] == "table":
        table(argv[2:])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
