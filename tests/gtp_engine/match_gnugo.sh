#!/usr/bin/env bash
# Two games of korvo_gtp against GNU Go on 9 x 9 with scripts/match.py; fails
# on any illegal move, refused move or engine error. Skipped (77) without GNU Go.
set -euo pipefail
engine=$1
match=$2
gnugo=/usr/games/gnugo
[ -x "$gnugo" ] || { echo "GNU Go is not installed"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
timeout 60 python3 "$match" --a "$engine --level 6" --name-a korvo --b "$gnugo --mode gtp --level 1" \
  --name-b gnugo --games 2 --size 9 --sgf-dir "$out" --json "$out/summary.json"
# Both games were played to a result and written.
python3 - "$out/summary.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))["summary"]
assert s["games"] == 2 and s["illegal"] == 0 and s["errors"] == 0, s
PY
for g in "$out"/game-000.sgf "$out"/game-001.sgf; do
  grep -q "RE\[[BW]+" "$g" || { echo "no result in $g"; exit 1; }
done
