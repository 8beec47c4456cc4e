#!/usr/bin/env bash
# Builds and starts the launcher, or a tool alone:
# ./run.sh [kiv|orca|lynx|wren] [--virtual-drive orca|lynx|wren]
# The tools are built optimised in build-release/ (BUILD_DIR to change it);
# the tests keep their own build in build/.
set -euo pipefail
cd "$(dirname "$0")"
tool=kiv
drive=""
while [ $# -gt 0 ]; do
  case "$1" in
    --virtual-drive) drive="${2:-orca}"; shift 2 || shift ;;
    kiv|orca|lynx|wren) tool="$1"; shift ;;
    *) echo "usage: ./run.sh [kiv|orca|lynx|wren] [--virtual-drive orca|lynx|wren]"; exit 2 ;;
  esac
done
export BUILD_DIR=${BUILD_DIR:-build-release}
export BUILD_TYPE=Release
# The launcher starts the tools from the folders below its own.
case "$tool" in
  kiv) targets=(Kiv Orca-Paramate Lynx-Paramate Wren-Paramate); program_path=app/Kiv ;;
  orca) targets=(Orca-Paramate); program_path=app/Orca-Paramate/Orca-Paramate ;;
  lynx) targets=(Lynx-Paramate); program_path=app/Lynx-Paramate/Lynx-Paramate ;;
  wren) targets=(Wren-Paramate); program_path=app/Wren-Paramate/Wren-Paramate ;;
esac
tools/deps.sh
tools/build.sh "${targets[@]}" virtual-drive
if [ -n "$drive" ]; then
  # The drive prints its port path first; the tool starts once it is known.
  # It takes its run and frequency commands from the link, so that RUN,
  # STOP and FREQ.SET of the keypad and the control panel act at once.
  exec 3< <("$BUILD_DIR/bin/virtual-drive" --series "$drive" --comm)
  drive_pid=$!
  trap 'kill "$drive_pid" 2>/dev/null' EXIT
  read -r port <&3
  echo "virtual drive ($drive) on $port: link to that port"
fi
"$BUILD_DIR/$program_path"
