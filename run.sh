#!/usr/bin/env bash
# Builds and starts a tool: ./run.sh [orca|lynx] [--virtual-drive orca|lynx|wren]
set -euo pipefail
cd "$(dirname "$0")"
tool=orca
drive=""
while [ $# -gt 0 ]; do
  case "$1" in
    --virtual-drive) drive="${2:-orca}"; shift 2 || shift ;;
    orca|lynx) tool="$1"; shift ;;
    kiv|wren) echo "$1 is not built yet"; exit 2 ;;
    *) echo "usage: ./run.sh [orca|lynx] [--virtual-drive orca|lynx|wren]"; exit 2 ;;
  esac
done
tools/deps.sh
tools/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -n "$drive" ]; then
  "$BUILD_DIR/bin/virtual-drive" --series "$drive" &
  trap 'kill $! 2>/dev/null' EXIT
  sleep 0.5
fi
case "$tool" in
  orca) "$BUILD_DIR/app/Orca-Paramate/Orca-Paramate" ;;
  lynx) "$BUILD_DIR/app/Lynx-Paramate/Lynx-Paramate" ;;
esac
