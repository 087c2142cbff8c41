#!/bin/sh
# Regenerates every WAV file listed in tools/voix.tsv into data/.
# The files are committed, so the program itself needs no synthesiser;
# run this again after editing the table. Same table, same bytes.
#
# Usage: tools/make_voices.sh [output folder]   (default: data/ of the project)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
table="$here/voix.tsv"
out=${1:-"$here/../data"}

missing=""
command -v espeak-ng >/dev/null 2>&1 || missing="$missing espeak-ng"
command -v sox >/dev/null 2>&1 || missing="$missing sox"
if [ -n "$missing" ]; then
    echo "make_voices.sh: missing commands:$missing" >&2
    echo "install the Debian packages: apt-get install espeak-ng sox" >&2
    exit 1
fi

# A gentle female voice, a little slow and high for young listeners.
VOICE=fr+f3
SPEED=150
PITCH=65

RATE=22050
# -R: fixed seeds, -D: no dither, so a run gives the same bytes every time.
SOX="sox -R -D -V1"
FORMAT="-r $RATE -c 1 -b 16 -e signed-integer"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Cuts the silence before the first sound (below 0.1 % of full scale) and
# after the last, keeps a short tail so chained words do not run together,
# then brings the peak to -1 dBFS.
finish() {
    $SOX "$1" $FORMAT "$2" \
        silence 1 0.001 0.1% reverse silence 1 0.001 0.1% reverse \
        pad 0 0.06 gain -n -1
}

speak() {
    espeak-ng -v "$VOICE" -s "$SPEED" -p "$PITCH" -w "$work/raw.wav" -- "$1"
    finish "$work/raw.wav" "$2"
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
    $SOX "$work/partials.wav" $FORMAT "$target" remix "$weights" fade l 0 "$length" "$length"
}

# A short knock: a dull thump under a bright ping.
knock() {
    strike 0.5 "$work/knock.wav" -17:0.5 19:0.3 26:0.15
    finish "$work/knock.wav" "$1"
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
    $SOX -m $tolls $FORMAT "$work/chime.wav"
    finish "$work/chime.wav" "$1"
}

tab=$(printf '\t')
grep -v -e '^#' -e '^[[:space:]]*$' "$table" | while IFS="$tab" read -r file words; do
    target="$out/$file"
    case "$words" in
        "[silence]") silence "$target" ;;
        "[coup]") knock "$target" ;;
        "[carillon]") chime "$target" ;;
        "["*) echo "make_voices.sh: unknown sound $words for $file" >&2; exit 1 ;;
        *) speak "$words" "$target" ;;
    esac
done
