#!/usr/bin/env bash
# Builds everything and runs the whole test suite, headless.
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/tools/paquets.sh"
cmake -S "$racine" -B "$racine/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$racine/build" -j"$(nproc)"
cd "$racine/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
