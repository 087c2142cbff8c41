#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every source names its licence, builds everything and runs the whole test suite, headless:
# once as released, then checks the Debian package built from that, then once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/tools/paquets.sh"
"$racine/tools/verifier_licences.sh"
coeurs=$(nproc)

suite() {
  local dossier=$1; shift
  cmake -S "$racine" -B "$dossier" "$@" >/dev/null
  cmake --build "$dossier" -j"$coeurs"
  (cd "$dossier" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$coeurs")
}

suite "$racine/build" -DCMAKE_BUILD_TYPE=Release -DCADRELIA_WERROR=ON
"$racine/tools/verifier_paquet.sh" "$racine/build"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  suite "$racine/build-sanitizers" -DCMAKE_BUILD_TYPE=Debug -DCADRELIA_SANITIZE=ON -DCADRELIA_WERROR=ON
