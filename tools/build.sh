#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR): everything, or the
# targets named (tools/build.sh paramate_tests). BUILD_TYPE chooses the
# build type of a new build folder (Debug by default);
# CMAKE_BUILD_PARALLEL_LEVEL the number of jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BUILD_TYPE=${BUILD_TYPE:-Debug}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" >/dev/null
fi
JOBS=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if [ $# -gt 0 ]; then
  cmake --build "$BUILD_DIR" -j "$JOBS" --target "$@"
else
  cmake --build "$BUILD_DIR" -j "$JOBS"
fi
