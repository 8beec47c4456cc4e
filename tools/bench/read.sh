#!/usr/bin/env bash
# Times a full parameter Read of each tool (or of those named: orca lynx
# wren) from a virtual drive over a line paced at 9600, 19200 and 38400 baud
# (line-proxy: 10 bits per character, half duplex), and sets it against the
# wire bound of the same span, from the first request's first byte to the
# last reply's last byte:
#   B1 = bytes x 10 / baud + pauses x 10 ms + silences before requests,
# a silence being 3.5 characters (1.75 ms above 19200 baud) and the pauses
# those the tool asks for (as its link reports them). Also shows the
# shortest gap on the line before a request.
# A benchmark, not a test: run it on an otherwise idle machine. It uses the
# optimised build the tools are run from (build-release/, as ./run.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
export BUILD_DIR=${BUILD_DIR:-build-release}
export BUILD_TYPE=Release
BAUDS=${BAUDS:-9600 19200 38400}
TOOLS=${*:-orca lynx wren}
tools/build.sh virtual-drive line-proxy bench-read >/dev/null
bin=$BUILD_DIR/bin
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The first line a background program prints: its port.
first_line() {
  for _ in $(seq 100); do
    [ -s "$1" ] && { head -n 1 "$1"; return 0; }
    sleep 0.05
  done
  echo "no port from $1" >&2
  return 1
}

echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
printf '%-5s %6s %8s %6s %6s %10s %10s %6s %14s %10s\n' \
  tool baud requests bytes pauses "Read ms" "B1 ms" "÷ B1" "shortest gap" "silence"
for tool in $TOOLS; do
  for baud in $BAUDS; do
    rm -f "$work"/*.out
    "$bin/virtual-drive" --series "$tool" >"$work/drive.out" &
    drive=$!
    pids+=("$drive")
    "$bin/line-proxy" --baud "$baud" --log "$work/line.log" "$(first_line "$work/drive.out")" >"$work/proxy.out" &
    proxy=$!
    pids+=("$proxy")
    if ! QT_QPA_PLATFORM=offscreen "$bin/bench-read" "$tool" "$(first_line "$work/proxy.out")" "$baud" \
      >"$work/read.out" 2>"$work/read.err"; then
      echo "$tool at $baud baud: the Read failed" >&2
      cat "$work/read.out" "$work/read.err" >&2
      exit 1
    fi
    kill -TERM "$proxy" && wait "$proxy"
    kill -TERM "$drive" && wait "$drive" || true
    pids=()
    from=$(awk '$1 == "read" { print $2 }' "$work/read.out")
    quiet=$(awk '$1 == "quiet" { $1 = ""; print }' "$work/read.out")
    awk -v tool="$tool" -v baud="$baud" -v from="$from" -v quiet="$quiet" '
      BEGIN {
        pause = 10e6
        silence = baud > 19200 ? 1.75e6 : 35 * 10 * 1e9 / (10 * baud)
        asked = split(quiet, q, " ")
      }
      $2 < from { next }
      {
        if (!bytes) first = $2
        if ($1 == ">" && last != ">") {
          if (++requests > 1) {
            gap = $2 - end
            if (requests == 2 || gap < shortest) shortest = gap
            if (q[requests] * 1000 >= pause) ++pauses
          }
        }
        ++bytes; last = $1; end = $3
      }
      END {
        if (asked != requests) printf "%s at %d baud: %d requests on the line, %d sent\n", tool, baud, requests, asked
        b1 = bytes * 10 * 1e9 / baud + pauses * pause + (requests - 1) * silence
        printf "%-5s %6d %8d %6d %6d %10.1f %10.1f %6.3f %11.3f ms %7.3f ms%s\n", tool, baud, requests, bytes,
               pauses, (end - first) / 1e6, b1 / 1e6, (end - first) / b1, shortest / 1e6, silence / 1e6,
               shortest < silence ? "  SHORT" : ""
      }' "$work/line.log"
  done
done
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
