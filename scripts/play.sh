#!/usr/bin/env bash
# Builds the programs (korvo_gtp too, so the opponent row offers it) and
# plays: the korvo command starts korvo_server
# unless one already answers, runs Korvo with this script's arguments, and
# stops the server it started when the client ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target korvo_server Korvo korvo_gtp korvo_launcher
exec build/bin/korvo "$@"
