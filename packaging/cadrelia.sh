#!/bin/sh
# The program reads its data from its own folder; the settings file stays in the working directory.
exec "$(dirname "$(readlink -f "$0")")/../lib/cadrelia/cadrelia" "$@"
