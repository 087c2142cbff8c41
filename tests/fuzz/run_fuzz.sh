#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the RTF reader's libFuzzer target with the address and undefined-behaviour
# sanitizers and runs it.
#   tests/fuzz/run_fuzz.sh [seconds] [merge]
# seconds: how long to fuzz (600 by default). With "merge", the inputs of the run that reach
# code the committed seed corpus does not are then added to it (the whole grown corpus stays
# in the work folder, so later runs go on from it).
# Needs clang and libclang-rt-14-dev. Work files go to $FUZZ_DIR (/tmp/fuzz_lecteurrtf).
set -eu
secondes=${1:-600}
ici=$(cd "$(dirname "$0")" && pwd)
racine=$(cd "$ici/../.." && pwd)
travail=${FUZZ_DIR:-/tmp/fuzz_lecteurrtf}
cible="$travail/fuzz_lecteurrtf"
mkdir -p "$travail/corpus" "$travail/artefacts"

clang++ -std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -fsanitize-coverage-allowlist="$ici/allowlist.txt" \
    -I"$racine" "$ici/fuzz_lecteurrtf.cpp" "$racine/core/lecteurrtf.cpp" "$racine/elements/documentrtf.cpp" \
    $(pkg-config --cflags --libs Qt6Gui) -o "$cible"

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$ici/lsan.supp:print_suppressions=0"
"$cible" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
    -dict="$ici/rtf.dict" -print_final_stats=1 -artifact_prefix="$travail/artefacts/" \
    "$travail/corpus" "$ici/corpus_rtf"

if [ "${2:-}" = merge ]; then
    # Edges only, not their hit counts: a few files per path of the reader.
    "$cible" -merge=1 -use_counters=0 -max_len=65536 "$ici/corpus_rtf" "$travail/corpus"
    echo "corpus_rtf: $(ls "$ici/corpus_rtf" | wc -l) files"
fi
