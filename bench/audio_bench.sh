#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the cue player on private sound servers, each with a null sink: every cue of the driver's
# programme is found in a recording of the sink's monitor, checked whole and timed against its play() call,
# and the silence after it is checked for an offset or a click. Prints one column per server and build.
# Usage: bench/audio_bench.sh [[LABEL=]BUILD_DIR ...]   (each BUILD_DIR holds bench/audio_driver; default ../build)
#   AUDIO_BENCH_SERVERS  servers to start, in order (default "pulseaudio pipewire pipewire-2048"):
#     pulseaudio     PulseAudio; the recorder asks 1 ms of the sink, so that the null sink keeps the pace of a
#                    sound card (left alone it renders two seconds at a time)
#     pipewire       PipeWire + WirePlumber + pipewire-pulse at their desktop defaults. PipeWire runs the whole
#                    graph at the smallest latency any stream asks for, at least 256 samples for pipewire-pulse's
#                    clients; the recorder asks 1 ms, so the graph runs at 256, which is also what a player
#                    asking 20 ms gets alone. A recorder asking more makes the graph switch quantum at every cue,
#                    and the recording then loses samples.
#     pipewire-2048  the same with clock.force-quantum 2048: what a player asking about 200 ms gets alone
#   AUDIO_BENCH_KEEP=1   keeps the recordings, the logs and the tones
# A new stream makes a PulseAudio sink rewind and render again the block it had rendered ahead; the monitor
# has already delivered that block and drops its new version, so on PulseAudio the recording lacks the first
# millisecond of every cue although the sink plays it whole: within the analysis' tolerance.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
servers=${AUDIO_BENCH_SERVERS:-pulseaudio pipewire pipewire-2048}
builds=("$@")
[[ ${#builds[@]} -gt 0 ]] || builds=("$here/../build")
labels=() drivers=()
for build in "${builds[@]}"; do
    if [[ $build == *=* ]]; then labels+=("${build%%=*}"); build=${build#*=}; else labels+=("$(basename "$build")"); fi
    drivers+=("$build/bench/audio_driver")
    [[ -x ${drivers[-1]} ]] || { echo "no ${drivers[-1]}: build the target audio_driver first" >&2; exit 2; }
done
needed="parec pactl sox python3"
[[ $servers == *pulseaudio* ]] && needed+=" pulseaudio"
[[ $servers == *pipewire* ]] && needed+=" pipewire wireplumber pipewire-pulse pw-metadata dbus-daemon"
for tool in $needed; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
stop_all() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    pids=()
}
cleanup() {
    stop_all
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

# Test tones in the formats a school's own recordings may have, their pitches far enough apart to tell them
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
2000 96000 24 2 0.15
2600 16000 8 2 0.16
300 22050 16 1 0.50
650 22050 16 1 0.40
900 22050 16 1 0.30
1300 48000 24 1 0.35
TONES

# Each server lives in its own folder, as its XDG_RUNTIME_DIR and HOME.
start_pulseaudio() {
    local dir=$1
    mkdir -p "$dir/pulse"
    HOME=$dir XDG_RUNTIME_DIR=$dir pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --disallow-exit --log-level=error \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/pulse/native" \
        -L "module-null-sink sink_name=essai rate=48000 channels=2" &
    pids+=($!)
    wait_for "[[ -S $dir/pulse/native ]]"
    pactl set-default-sink essai
}

start_pipewire() {
    local dir=$1 quantum=$2
    export HOME=$dir XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir/config XDG_STATE_HOME=$dir/state
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$dir/bus
    dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" 2>/dev/null &
    pids+=($!)
    wait_for "[[ -S $dir/bus ]]"
    pipewire 2>"$dir/pipewire.log" &
    pids+=($!)
    wait_for "[[ -S $dir/pipewire-0 ]]"
    wireplumber 2>"$dir/wireplumber.log" &
    pids+=($!)
    pipewire-pulse 2>"$dir/pipewire-pulse.log" &
    pids+=($!)
    wait_for "[[ -S $dir/pulse/native ]] && pactl info >/dev/null 2>&1"
    pactl load-module module-null-sink sink_name=essai rate=48000 channels=2 >/dev/null
    wait_for "pactl list short sinks | grep -q essai"
    pactl set-default-sink essai
    wait_for '[[ $(pactl get-default-sink) == essai ]]'
    pw-metadata -n settings 0 clock.force-quantum "$quantum" >/dev/null
}

# Plays the programme of one build and analyses it; the recorder is the only other client.
measure() {
    local name=$1 latency=$2 driver=$3 out=$4 recorder
    python3 "$here/audio_analyse.py" record essai.monitor "$latency" "$out.raw" "$out.times" &
    recorder=$!
    wait_for '[[ $(pactl list short source-outputs | wc -l) == 1 ]]'
    # Suspending once drops the long block rendered before the recorder came.
    pactl suspend-sink essai 1
    pactl suspend-sink essai 0
    sleep 0.5
    "$driver" "$work/sons" "$out.log"
    sleep 0.5
    kill "$recorder"
    wait "$recorder" || true
    echo "== $name"
    python3 "$here/audio_analyse.py" analyse "$out.raw" "$out.times" "$out.log" "$work/sons" "$out.json" || true
    [[ -n ${AUDIO_BENCH_KEEP:-} ]] || rm -f "$out.raw"
}

summaries=()
for server in $servers; do
    dir=$work/$server
    mkdir -p "$dir"
    chmod 700 "$dir"
    (
        trap stop_all EXIT
        export PULSE_SERVER=unix:$dir/pulse/native
        case $server in
            pulseaudio) start_pulseaudio "$dir"; latency=1 ;;
            pipewire) start_pipewire "$dir" 0; latency=1 ;;
            pipewire-2048) start_pipewire "$dir" 2048; latency=1 ;;
            *) echo "unknown server $server" >&2; exit 2 ;;
        esac
        for i in "${!drivers[@]}"; do
            measure "$server, ${labels[i]}" "$latency" "${drivers[i]}" "$dir/${labels[i]}"
        done
        stop_all
    )
    for label in "${labels[@]}"; do summaries+=("$server, $label=$dir/$label.json"); done
done

echo
echo "== measured"
python3 "$here/audio_analyse.py" table "${summaries[@]}"
