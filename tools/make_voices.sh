#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates every WAV file listed in tools/voix.tsv into data/.
# The files are committed, so the program itself needs no synthesiser;
# run this again after editing the table. Same table, same bytes.
#
# Usage: tools/make_voices.sh [--espeak] [--install] [output folder]
#   (default output: data/ of the project)
#   --espeak   speak with espeak-ng instead of SVOX Pico
#   --install  first install what the run needs with apt-get; Pico lives in
#              Debian's non-free component, which is then enabled from the
#              addresses of the machine's own Debian sources
set -eu

here=$(cd "$(dirname "$0")" && pwd)
table="$here/voix.tsv"
synth=pico
install=no
while [ $# -gt 0 ]; do
    case "$1" in
        --espeak) synth=espeak ;;
        --install) install=yes ;;
        -*) echo "make_voices.sh: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
    shift
done
out=${1:-"$here/../data"}

if [ "$synth" = pico ]; then synthesiser=pico2wave package=libttspico-utils
else synthesiser=espeak-ng package=espeak-ng; fi

# Adds Debian's non-free component next to each Debian entry of the apt
# sources, with the same addresses, suites and keys.
enable_non_free() {
    $as_root sh -eu <<'EOF'
list=/etc/apt/sources.list.d/cadrelia-non-free
for f in /etc/apt/sources.list.d/*.sources; do
    [ "$f" != "$list.sources" ] && [ -e "$f" ] && grep -q '^Signed-By: .*debian-archive-keyring' "$f" || continue
    awk '/^Components:/ { print "Components: non-free"; next } { print }' "$f"
    echo
done > "$list.sources"
[ -s "$list.sources" ] || rm -f "$list.sources"
if [ -e /etc/apt/sources.list ]; then
    awk '$1 == "deb" && / main( |$)/ { sub(/ main( .*)?$/, " non-free"); print }' /etc/apt/sources.list > "$list.list"
    [ -s "$list.list" ] || rm -f "$list.list"
fi
EOF
}

if [ "$install" = yes ]; then
    if [ "$(id -u)" -eq 0 ]; then as_root=; else as_root=sudo; fi
    if [ "$synth" = pico ] && ! apt-cache policy "$package" 2>/dev/null | grep -q 'Candidate: [0-9]'; then
        enable_non_free
        $as_root apt-get update -qq
    fi
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" sox ffmpeg
fi

missing=""
for command in "$synthesiser" sox ffmpeg; do
    command -v "$command" >/dev/null 2>&1 || missing="$missing $command"
done
if [ -n "$missing" ]; then
    echo "make_voices.sh: missing commands:$missing" >&2
    echo "install the Debian packages $package sox ffmpeg, or run again with --install" >&2
    exit 1
fi

RATE=22050
# -R: fixed seeds, -D: no dither, so a run gives the same bytes every time.
SOX="sox -R -D -V1"
FORMAT="-r $RATE -c 1 -b 16 -e signed-integer"
FLOAT="-r $RATE -c 1 -b 32 -e floating-point"

# Integrated loudness (EBU R128) of the voice files and of the two noises,
# and the highest true peak any file may reach.
VOICE_LUFS=-18
NOISE_LUFS=-20
MAX_TRUE_PEAK=-1.5   # dBTP, half a dB under the limit for the rounding to 16 bits

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Prints "integrated-LUFS true-peak-dBTP" as ffmpeg's ebur128 filter measures them.
# Its 400 ms gating blocks see nothing in a shorter file, so that one is measured
# looped: each block then holds the whole sound, as a single block would.
loudness() {
    loops=0
    if awk -v d="$(soxi -D "$1")" 'BEGIN { exit !(d < 0.4) }'; then loops=9; fi
    ffmpeg -nostdin -hide_banner -nostats -stream_loop $loops -i "$1" \
        -af ebur128=peak=true -f null - 2>&1 |
        awk '/Summary:/ { s = 1 } s && $1 == "I:" { i = $2 } s && $1 == "Peak:" { p = $2 } END { print i, p }'
}

# Cuts the silence before the first sound (below 0.1 % of full scale) and
# after the last, keeps a short tail so chained words do not run together,
# then brings the integrated loudness to $3 without passing the true peak limit.
finish() {
    $SOX "$1" $FLOAT "$work/trimmed.wav" \
        silence 1 0.001 0.1% reverse silence 1 0.001 0.1% reverse pad 0 0.06
    set -- "$work/trimmed.wav" "$2" "$3" $(loudness "$work/trimmed.wav")
    gain=$(awk -v target="$3" -v i="$4" -v tp="$5" -v max="$MAX_TRUE_PEAK" \
        'BEGIN { g = target - i; if (tp + g > max) g = max - tp; printf "%.2f", g }')
    $SOX "$1" $FORMAT "$2" gain "$gain"
}

# Pico a little slower than its default, for young listeners. Its tags in a
# spoken form (<pitch level='130'>...</pitch>) mean nothing to espeak-ng.
speak() {
    case "$synth" in
        pico) pico2wave -l fr-FR -w "$work/raw.wav" -- "<speed level='90'>$1</speed>" ;;
        espeak) espeak-ng -v fr+f3 -s 150 -p 65 -w "$work/raw.wav" -- "$(echo "$1" | sed 's/<[^>]*>//g')" ;;
    esac
    finish "$work/raw.wav" "$2" "$VOICE_LUFS"
}

silence() {
    $SOX -n $FORMAT "$1" trim 0 0.3
}

# A struck tone: sine partials given as "semitones-from-A4:weight", mixed to
# mono and dying away over the whole length, like a bell or a knock.
strike() {
    length=$1 target=$2
    shift 2
    sines="" weights="" channel=0
    for partial in "$@"; do
        channel=$((channel + 1))
        sines="$sines sine %${partial%%:*}"
        weights="$weights${weights:+,}${channel}v${partial##*:}"
    done
    $SOX -n -r $RATE -c $channel "$work/partials.wav" synth "$length" $sines
    $SOX "$work/partials.wav" $FLOAT "$target" remix "$weights" fade l 0 "$length" "$length"
}

# A short knock: a dull thump under a bright ping.
knock() {
    strike 0.5 "$work/knock.wav" -17:0.5 19:0.3 26:0.15
    finish "$work/knock.wav" "$1" "$NOISE_LUFS"
}

# The four bells of the Westminster quarters (G#4 F#4 E4 B3), each one
# ringing on under the next. A bell's partials: hum an octave below,
# prime, minor third, fifth and nominal an octave above.
chime() {
    tolls=""
    # semitones-from-A4@start-time
    for toll in -1@0 -3@0.5 -5@1 -10@1.5; do
        prime=${toll%@*}
        strike 1.4 "$work/bell.wav" $((prime - 12)):0.35 $prime:0.5 $((prime + 3)):0.2 \
            $((prime + 7)):0.1 $((prime + 12)):0.25
        $SOX "$work/bell.wav" "$work/toll$prime.wav" pad "${toll#*@}" 0
        tolls="$tolls $work/toll$prime.wav"
    done
    $SOX -m $tolls $FLOAT "$work/chime.wav"
    finish "$work/chime.wav" "$1" "$NOISE_LUFS"
}

tab=$(printf '\t')
grep -v -e '^#' -e '^[[:space:]]*$' "$table" | while IFS="$tab" read -r file words spoken; do
    target="$out/$file"
    case "$words" in
        "[silence]") silence "$target" ;;
        "[coup]") knock "$target" ;;
        "[carillon]") chime "$target" ;;
        "["*) echo "make_voices.sh: unknown sound $words for $file" >&2; exit 1 ;;
        *) speak "${spoken:-$words}" "$target" ;;
    esac
done
