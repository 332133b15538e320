#!/usr/bin/env bash
# The frame benchmark's views drawn the cheap way (still parts kept, tiles,
# low-detail stones while the camera moves) against the same views drawn
# plainly (every frame whole, in full detail): views that stand still must
# match pixel for pixel, those whose camera moves within a tolerance.
# Usage: frame_pictures.sh korvo_app_bench korvo_picture_compare bin-folder
set -euo pipefail
bench=$1
compare=$2
export KORVO_BIN=$3
if [ -z "${DISPLAY:-}" ]; then
  echo "no X display"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/plain" "$work/cheap"

# One view per process, so that both runs draw the same particles; 40
# frames take every view past keeping its still part into drawing tiles.
# The renderer's own allocations are not the bench's leaks: a sanitizer
# build checks none.
picture() {
  local benchmark=$1 folder=$2
  shift 2
  local log="$folder/$benchmark.log"
  if ! timeout 120 env "$@" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    KORVO_BENCH_PICTURES="$folder" KORVO_BENCH_PICTURE_FRAMES=40 "$bench" --benchmark_filter="^$benchmark/" \
    --benchmark_min_time=0.001 --benchmark_repetitions=1 >"$log" 2>&1; then
    echo "$benchmark did not draw its picture in $folder:"
    tail -n 20 "$log"
    return 1
  fi
}

# Moving pictures may differ where the low-detail stones' rims fall: by
# more than 40 levels on at most 2.5% of the pixels (about 2% and 1.1% now).
failed=0
while read -r benchmark view tolerance; do
  if ! picture "$benchmark" "$work/plain" KORVO_BENCH_PLAIN=1 || ! picture "$benchmark" "$work/cheap"; then
    failed=1
    continue
  fi
  echo -n "$view: "
  # shellcheck disable=SC2086
  if ! "$compare" "$work/plain/$view.ppm" "$work/cheap/$view.ppm" $tolerance; then
    echo "$view: the cheaper frame is not the plain picture"
    failed=1
  fi
done <<'VIEWS'
BM_GameViewTempleFullBoard temple
BM_GameViewUniverseFullBoard universe
BM_MenuView menu
BM_TitleMenuView title
BM_ScoreTableView score
BM_ReplayView replay
BM_GameViewTempleTurning temple-turning 40 0.025
BM_GameViewTempleDragged temple-dragged 40 0.025
VIEWS
exit $failed
