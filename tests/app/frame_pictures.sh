#!/usr/bin/env bash
# The frame benchmark's views drawn the cheap way (still parts kept, tiles,
# low-detail stones and maybe a reduced picture while the camera moves)
# against the same views drawn plainly (every frame whole, in full detail):
# views that stand still must match pixel for pixel, those whose camera
# moves within a tolerance.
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

# Moving pictures are drawn both ways a software renderer may draw them,
# the size pinned through KORVO_MOVING_SCALE (left to itself, the renderer
# times the two and keeps the cheaper). At full size they may differ where
# the low-detail stones' rims fall: by more than 40 levels on at most 2.5 %
# of the pixels (2.1 % and 1.1 % now). Reduced to 0.6 of each axis and
# stretched, every edge is softened as well: by more than 40 levels on at
# most 6 % (4.9 % and 3.4 % now). Still views, left to the renderer, must
# match pixel for pixel.
failed=0
while read -r benchmark view size tolerance; do
  if ! picture "$benchmark" "$work/plain" KORVO_BENCH_PLAIN=1 ||
    ! picture "$benchmark" "$work/cheap" KORVO_MOVING_SCALE="${size#default}"; then
    failed=1
    continue
  fi
  echo -n "$view at $size: "
  # shellcheck disable=SC2086
  if ! "$compare" "$work/plain/$view.ppm" "$work/cheap/$view.ppm" $tolerance; then
    echo "$view at $size: the cheaper frame is not the plain picture"
    failed=1
  fi
done <<'VIEWS'
BM_GameViewTempleFullBoard temple default
BM_GameViewTempleTerritory temple-territory default
BM_GameViewUniverseFullBoard universe default
BM_MenuView menu default
BM_TitleMenuView title default
BM_ScoreTableView score default
BM_ReplayView replay default
BM_GameViewTempleTurning temple-turning 1 40 0.025
BM_GameViewTempleDragged temple-dragged 1 40 0.025
BM_GameViewTempleTurning temple-turning 0.6 40 0.06
BM_GameViewTempleDragged temple-dragged 0.6 40 0.06
VIEWS
exit $failed
