#!/usr/bin/env python3
"""Records a sink's monitor with its arrival times, then matches the recording against the driver's log.

  audio_analyse.py record SOURCE LATENCY_MSEC RAW TIMES      (until SIGTERM)
  audio_analyse.py analyse RAW TIMES LOG SOUND_FOLDER

Both sides use CLOCK_MONOTONIC: the driver's steady_clock and Python's time.monotonic_ns().
"""

import array
import bisect
import os
import re
import signal
import statistics
import subprocess
import sys
import time
import wave

RATE = 48000
BLOCK = RATE // 1000      # envelope blocks of 1 ms
THRESHOLD = 2000          # the test tones peak near 16000
END_SILENCE_BLOCKS = 5    # a cue has ended after 5 ms of silence
LENGTH_TOLERANCE = 0.003  # heard length against the file's own, in seconds
FREQUENCY_TOLERANCE = 0.04
CLOCK_UNCERTAINTY = 0.005  # onsets are searched from this long before the call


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
            # The tone must hold for the 10 ms after this block (which it may fill only in part).
            if abs(self.frequency(first + BLOCK, first + 11 * BLOCK) - frequency) > FREQUENCY_TOLERANCE * 2 * frequency:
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
    sounds = {}
    for name in os.listdir(folder):
        match = re.fullmatch(r"f(\d+)\.wav", name)
        if match:
            with wave.open(os.path.join(folder, name)) as w:
                sounds[name] = (int(match.group(1)), w.getnframes() / w.getframerate())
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


def analyse(raw_path, times_path, log_path, folder):
    recording = Recording(raw_path, times_path)
    sounds = read_sounds(folder)
    log = read_log(log_path)
    cues = [e for e in log if e["kind"] not in ("create", "end")]
    ends = {e["n"]: e["t"] for e in log if e["kind"] == "end"}

    for i, cue in enumerate(cues):
        frequency, duration = sounds[cue["file"]]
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

    print(f"recording: {len(recording.samples) / RATE:.1f} s; cues logged: {len(cues)}")
    calls = [(c["t_after"] - c["t"]) * 1e6 for c in cues]
    print(f"stop+close+open+play call: {describe(calls, 'us')}")
    creation = [e for e in log if e["kind"] == "create"]
    if creation:
        print(f"player creation: {ms(creation[0]['t_after'] - creation[0]['t']):.2f} ms")
    ok = report_group("first cue after start-up", [c for c in cues if c["kind"] == "startup"])
    ok &= report_group("spaced cues (250 ms apart)", [c for c in cues if c["kind"] == "spaced"])

    seconds = [c for c in cues if c["kind"] == "burst-second"]
    firsts = [c for c in cues if c["kind"] == "burst-first"]
    ok &= report_group("bursts, second cue (5 ms after the first)", seconds)
    cut_at = [ms(f["heard"]) if f["onset"] is not None else 0.0 for f in firsts]
    lengths = ", ".join(f"{ms(f['duration']):.0f}" for f in firsts)
    print(f"  first cue of a burst heard for: {describe(cut_at)} (file lengths {lengths} ms)")

    chain = [c for c in cues if c["kind"] == "chain"]
    ok &= report_group("chained files (finFichier polled every 10 ms)", chain)
    gaps, lags, overlaps = [], [], 0
    for a, b in zip(chain, chain[1:]):
        if b["n"] // 3 != a["n"] // 3 or a["onset"] is None or b["onset"] is None:
            continue
        gap = (b["onset"] - a["end"]) / RATE
        overlaps += gap < 0
        gaps.append(ms(gap))
    for c in chain:
        if c["onset"] is not None and c["n"] in ends:
            lags.append(ms(ends[c["n"]] - recording.time(c["end"], c["t"])))
    print(f"  gap between chained files: {describe(gaps)}; overlaps: {overlaps}")
    print(f"  finFichier() true after the last audible sample: {describe(lags)}")
    ok &= overlaps == 0
    return ok


def main(argv):
    if len(argv) == 6 and argv[1] == "record":
        record(*argv[2:])
        return 0
    if len(argv) == 6 and argv[1] == "analyse":
        return 0 if analyse(*argv[2:]) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
