#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer in build-tsan/ (or $BUILD_DIR) and
# runs the tests of the threads the tools start (the ladder monitor's polls
# and the virtual drive), or the tests a gtest filter names.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-tsan}
FILTER=${1:-'OnlineMonitor*:LynxMonitor*:MonitorPoll*:MonitorDisplay*:LadderMonitorValues*:VirtualDriveLink.*'}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPARAMATE_TSAN=ON >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$(nproc)" --target paramate_tests
# TSan ends with exit code 66 on a report.
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/tests/paramate_tests" --gtest_filter="$FILTER"
