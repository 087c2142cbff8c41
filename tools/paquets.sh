#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need, when they are missing.
set -eu

# The player's tests start private PulseAudio and PipeWire servers with null sinks; the report's tests read
# the PDF back with poppler-utils. qt6-base-dev brings Qt PrintSupport for the printed report. The results
# server's tests start a private PostgreSQL, reached through Qt's PostgreSQL driver; libpq-dev reads the
# connection strings with libpq's own parser. libsodium hashes the teacher's code.
paquets=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6sql6-sqlite libqt6sql6-psql
         libpq-dev postgresql libpulse-dev libsodium-dev libgl-dev fonts-liberation
         poppler-utils scdoc dpkg-dev file lintian desktop-file-utils appstream
         pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon)
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
[ ${#manquants[@]} -eq 0 ] && exit 0

echo "Installing: ${manquants[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${manquants[@]}"
