#!/bin/bash
# Measures the cue player on a private PulseAudio server with a null sink: every cue of the driver's
# programme is found in a recording of the sink's monitor, checked whole and timed against its play() call.
# Usage: bench/audio_bench.sh [BUILD_DIR]   (BUILD_DIR holds bench/audio_driver)
#   AUDIO_BENCH_SINK_MSEC=N  latency the recorder asks of the sink (default 1): a null sink renders at that pace.
#     A new stream makes the sink rewind and render again the block it had rendered ahead; the monitor has
#     already delivered that block and drops its new version, so the recording lacks the first N ms of
#     every cue although the sink plays it whole. At 1 ms that stays within the analysis' tolerance.
#   AUDIO_BENCH_KEEP=1       keeps the recording, the log and the tones
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
driver=$build/bench/audio_driver
if [[ ! -x $driver ]]; then
    echo "no $driver: build the target audio_driver first" >&2
    exit 2
fi
for tool in pulseaudio parec pactl sox python3; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work=$(mktemp -d)
server_pid=
recorder_pid=
cleanup() {
    for pid in $recorder_pid $server_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [[ -n ${AUDIO_BENCH_KEEP:-} ]]; then echo "files kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

wait_for() {
    for _ in $(seq 500); do
        if eval "$1"; then return 0; fi
        sleep 0.02
    done
    echo "timed out waiting for: $1" >&2
    return 1
}

# Test tones in the formats the program's files may have, their pitches far enough apart to tell them
# from each other; each name gives the pitch the analysis expects.
mkdir "$work/sons"
while read -r pitch rate bits channels seconds; do
    sox -D -n -r "$rate" -b "$bits" -c "$channels" "$work/sons/f$pitch.wav" synth "$seconds" sine "$pitch" vol 0.5
done <<'TONES'
400 22050 16 1 0.20
560 48000 16 1 0.15
780 11025 8 1 0.18
1100 44100 16 2 0.12
1540 22050 16 1 0.20
300 22050 16 1 0.50
650 22050 16 1 0.40
1300 48000 16 1 0.35
TONES

HOME=$work XDG_RUNTIME_DIR=$work pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --disallow-exit --log-level=error \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/native" \
    -L "module-null-sink sink_name=essai rate=48000 channels=2" &
server_pid=$!
wait_for "[[ -S $work/native ]]"
export PULSE_SERVER=unix:$work/native

python3 "$here/audio_analyse.py" record essai.monitor "${AUDIO_BENCH_SINK_MSEC:-1}" "$work/rec.raw" "$work/rec.times" &
recorder_pid=$!
wait_for '[[ $(pactl list short source-outputs | wc -l) == 1 ]]'
# The recorder's latency sets the null sink's pace; suspending once drops the long block rendered before it came.
pactl suspend-sink essai 1
pactl suspend-sink essai 0
sleep 0.3

"$driver" "$work/sons" "$work/driver.log"
sleep 0.5
kill "$recorder_pid"
wait "$recorder_pid" || true
recorder_pid=

python3 "$here/audio_analyse.py" analyse "$work/rec.raw" "$work/rec.times" "$work/driver.log" "$work/sons"
