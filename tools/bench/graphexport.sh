#!/usr/bin/env bash
# Times the graph monitor's workbook export of a recording of SAMPLES
# samples (1,000,000 by default) on four channels and shows its peak
# memory (/usr/bin/time -v: the whole run, the recording itself included)
# and the workbook's size. A benchmark, not a test: run it on an otherwise
# idle machine. It uses the optimised build (build-release/, as ./run.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
export BUILD_DIR=${BUILD_DIR:-build-release}
export BUILD_TYPE=Release
SAMPLES=${1:-1000000}
tools/build.sh bench-graph-export >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
/usr/bin/time -v "$BUILD_DIR/bin/bench-graph-export" "$work/graph.xlsx" "$SAMPLES" 2>"$work/time.txt"
grep -E 'Maximum resident set size|User time|System time|Elapsed \(wall clock\)' "$work/time.txt" | sed 's/^\t//'
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
