#!/usr/bin/env bash
# Builds everything and runs every test: the full build (core, GUI and GL
# tests under Xvfb with the openbox window manager), then the core tests
# again built with clang's AddressSanitizer and UndefinedBehaviorSanitizer,
# together with the fuzz targets of the same build, which then run for
# FUZZ_SECONDS (20) each on their seed corpora. FUZZ_SECONDS=0 leaves the
# fuzz runs out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

echo "== tests"
# The GUI tests run with a window manager, so that dialogs, message boxes
# and their stacking behave as a user sees them.
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24" \
   bash ../scripts/with-window-manager.sh \
   ctest --output-on-failure -j "$jobs" --timeout 600)

echo "== sanitizer build of the core tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKELMIR_SANITIZE=ON -DKELMIR_BUILD_UI=OFF -DKELMIR_BUILD_BENCH=OFF \
  -DKELMIR_BUILD_FUZZ=ON
cmake --build build-asan -j "$jobs"

echo "== sanitizer tests"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
   UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j "$jobs" --timeout 600)

fuzz_seconds=${FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzzing each reader for $fuzz_seconds s"
  bash scripts/fuzz.sh "$fuzz_seconds" build-asan
fi
