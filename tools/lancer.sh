#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and starts it.
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/tools/paquets.sh"
cmake -S "$racine" -B "$racine/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$racine/build" --target cadrelia_app -j"$(nproc)"
exec "$racine/build/cadrelia"
