#!/usr/bin/env bash
# Builds and starts a tool: ./run.sh [orca|lynx|wren] [--virtual-drive orca|lynx|wren]
# The tools are built optimised in build-release/ (BUILD_DIR to change it);
# the tests keep their own build in build/.
set -euo pipefail
cd "$(dirname "$0")"
tool=orca
drive=""
while [ $# -gt 0 ]; do
  case "$1" in
    --virtual-drive) drive="${2:-orca}"; shift 2 || shift ;;
    orca|lynx|wren) tool="$1"; shift ;;
    kiv) echo "$1 is not built yet"; exit 2 ;;
    *) echo "usage: ./run.sh [orca|lynx|wren] [--virtual-drive orca|lynx|wren]"; exit 2 ;;
  esac
done
export BUILD_DIR=${BUILD_DIR:-build-release}
export BUILD_TYPE=Release
case "$tool" in
  orca) program=Orca-Paramate ;;
  lynx) program=Lynx-Paramate ;;
  wren) program=Wren-Paramate ;;
esac
tools/deps.sh
tools/build.sh "$program" virtual-drive
if [ -n "$drive" ]; then
  # The drive prints its port path first; the tool starts once it is known.
  exec 3< <("$BUILD_DIR/bin/virtual-drive" --series "$drive")
  drive_pid=$!
  trap 'kill "$drive_pid" 2>/dev/null' EXIT
  read -r port <&3
  echo "virtual drive ($drive) on $port: link the tool to that port"
fi
"$BUILD_DIR/app/$program/$program"
