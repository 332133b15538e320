#!/usr/bin/env bash
# Builds both programs, starts korvo_server, runs Korvo from the folder that
# holds modelos/, and stops the server when the client ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target korvo_server Korvo
cd build/bin
./korvo_server &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
sleep 0.5
./Korvo
