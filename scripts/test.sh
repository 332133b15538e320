#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of
# each fuzz target. Display tests run under a private Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export LIBGL_ALWAYS_SOFTWARE=1

echo "== format"
# Sources are checked with the formatter the root .clang-format is written
# for; another major version formats some constructs differently.
if clang-format --version | grep -q 'version 14\.'; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
else
  echo "format: check skipped, it needs clang-format 14 ($(clang-format --version))"
fi

# A private X server for the tests that open windows: Xvfb picks a free
# display itself and writes its number once it accepts connections. The
# window tests run beside other tests that use the display, so it takes
# more clients than the default.
xvfb_pid=""
display_file=$(mktemp)
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -maxclients 1024 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
display_num=$(head -n 1 "$display_file")
if [ -z "$display_num" ]; then
  echo "Xvfb did not start"
  exit 1
fi
export DISPLAY=":$display_num"

# The tests that passed only on their second run, by suite, for the summary.
second_runs=()
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DKORVO_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # A test that fails gets one more run: the shared virtual screen now and
  # then refuses a window under load. A real fault fails both runs, and the
  # first failure still shows in the log.
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --repeat until-pass:2 2>&1 | tee ctest.log)
  # Each failed run leaves a result line with "***Failed" (or a time-out);
  # the suite passed, so those tests passed on their second run. A skipped
  # test ("***Skipped") ran once and is not one of them.
  local retried
  retried=$(sed -nE 's/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: ([^ ]+) .*\*\*\*(Failed|Timeout|Exception|Not Run).*/\2/p' "$dir/ctest.log" | sort -u | tr '\n' ' ')
  second_runs+=("$dir: ${retried:-none}")
}

echo "== normal build"
run_suite build

echo "== package"
# The Debian package holds every installed file and depends on the GL and
# GLUT libraries the programs link (no root needed to build and read it).
(cd build && rm -f korvo_*.deb && cpack -G DEB >/dev/null 2>&1)
deb=$(ls build/korvo_*.deb)
listing=$(dpkg-deb -c "$deb")
for f in ./usr/games/Korvo ./usr/games/korvo ./usr/games/korvo_server ./usr/games/korvo_gtp \
    ./usr/share/korvo/modelos/fmorange.tga ./usr/share/korvo/modelos/potes.3DS \
    ./usr/share/applications/korvo.desktop ./usr/share/icons/hicolor/48x48/apps/korvo.png \
    ./usr/share/doc/korvo/copyright ./usr/share/doc/korvo/changelog.gz \
    ./usr/share/man/man6/Korvo.6.gz ./usr/share/man/man6/korvo.6.gz \
    ./usr/share/man/man6/korvo_server.6.gz ./usr/share/man/man6/korvo_gtp.6.gz; do
  grep -q " $f\$" <<<"$listing" || { echo "package lacks $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libglut libglu libx11-6; do
  grep -q "$lib" <<<"$depends" || { echo "package does not depend on $lib: $depends"; exit 1; }
done
# Debian's own checks of a package: no error and no warning.
lintian --fail-on error,warning "$deb" 2>/dev/null || { echo "lintian finds faults in $deb"; exit 1; }
echo "package $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB, Depends: $depends, lintian-clean"
echo "== sanitizer build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_suite build-asan -DKORVO_SANITIZE=ON

echo "== fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKORVO_FUZZ=ON -DKORVO_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
# Every driver runs for 20 seconds, all at once, each on its own corpus.
fuzz_failed=0
fuzz_pids=()
fuzz_names=()
for f in build-fuzz/fuzzers/*; do
  [ -f "$f" ] && [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  "$f" -max_total_time=20 -timeout=10 -rss_limit_mb=2048 "$corpus" $seeds >"build-fuzz/$name.log" 2>&1 &
  fuzz_pids+=("$!")
  fuzz_names+=("$name")
done
for i in "${!fuzz_pids[@]}"; do
  name=${fuzz_names[$i]}
  if wait "${fuzz_pids[$i]}"; then
    echo "fuzz $name: ok"
  else
    echo "fuzz $name: FAILED"; tail -40 "build-fuzz/$name.log"; fuzz_failed=1
  fi
done
[ "$fuzz_failed" -eq 0 ]
echo "== tests that passed only on their second run"
printf '%s\n' "${second_runs[@]}"
echo "all suites passed"
