#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked source, script and CMake file names its licence in its first lines.
set -eu
cd "$(dirname "$0")/.."
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "verifier_licences: not a git checkout, nothing to check" >&2
  exit 0
fi
manquants=()
while IFS= read -r -d '' fichier; do
  case "$fichier" in
    *.cpp | *.h | *.cmake | CMakeLists.txt | */CMakeLists.txt | *.sh | *.py | *.scd) ;;
    *) [ "$(head -c2 "$fichier")" = "#!" ] || continue ;; # scripts without an extension
  esac
  head -n3 "$fichier" | grep -q "SPDX-License-Identifier: " || manquants+=("$fichier")
done < <(git ls-files -z)
if [ ${#manquants[@]} -gt 0 ]; then
  printf 'no SPDX-License-Identifier line in the first lines of:\n' >&2
  printf '  %s\n' "${manquants[@]}" >&2
  exit 1
fi
