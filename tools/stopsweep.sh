#!/usr/bin/env bash
# The STOP sweep under an X server of its own (Xvfb, with openbox on --wm):
#   tools/stopsweep.sh                       every tool, window and way, at
#                                            scales 1, 1.25, 1.5 and 2, with
#                                            and without a window manager
#   tools/stopsweep.sh --tool wren --scale 1.5 [--wm] [stop_sweep options]
# stop_sweep's own options (--short, --window, --way, --offsets, --gaps,
# --stations, --answer) pass on.
# STOP_SWEEP names the program (else $BUILD_DIR/bin/stop_sweep, build/ by
# default). STOP_SWEEP_DISPLAYS lists the display numbers it may take
# ("81 82 83": the first free one), else the X server picks a free one.
# Ends what it started, also when stopped.
set -uo pipefail
cd "$(dirname "$0")/.."
SWEEP=${STOP_SWEEP:-${BUILD_DIR:-build}/bin/stop_sweep}

arguments=$#
tools=() scales=() wms=() pass=()
while [ $# -gt 0 ]; do
  case "$1" in
    --tool) tools+=("$2"); shift 2 ;;
    --scale) scales+=("$2"); shift 2 ;;
    --wm) wms+=(1); shift ;;
    --no-wm) wms+=(0); shift ;;
    *) pass+=("$1"); shift ;;
  esac
done
[ ${#tools[@]} -gt 0 ] || tools=(wren lynx orca)
[ ${#scales[@]} -gt 0 ] || scales=(1 1.25 1.5 2)
[ ${#wms[@]} -gt 0 ] || { if [ "$arguments" -eq 0 ]; then wms=(0 1); else wms=(0); fi; }
if [ ! -x "$SWEEP" ]; then
  echo "stopsweep: no $SWEEP (build it: BUILD_DIR=... tools/build.sh stop_sweep)" >&2
  exit 2
fi
for program in Xvfb xdotool; do
  command -v "$program" >/dev/null || { echo "stopsweep: $program is missing (tools/deps.sh)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid="" wm_pid=""
stop_display() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  wm_pid="" xvfb_pid=""
}
trap 'stop_display; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# An X server on a free display (of STOP_SWEEP_DISPLAYS, where given); its
# number in $display.
start_display() {
  local size=$1 wm=$2 candidate name
  display=""
  for candidate in ${STOP_SWEEP_DISPLAYS:-any}; do
    name=()
    [ "$candidate" = any ] || name=(":$candidate")
    : >"$work/display"
    Xvfb "${name[@]}" -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -s "$work/display" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    display=$(tr -d '[:space:]' <"$work/display")
    [ -n "$display" ] && break
    stop_display
  done
  if [ -z "$display" ]; then
    echo "stopsweep: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    return 1
  fi
  if [ "$wm" = 1 ]; then
    command -v openbox >/dev/null || { echo "stopsweep: openbox is missing (tools/deps.sh)" >&2; return 1; }
    DISPLAY=":$display" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 1 # it takes over the screen's windows
    if ! kill -0 "$wm_pid" 2>/dev/null; then
      echo "stopsweep: openbox did not start: $(cat "$work/openbox.log")" >&2
      return 1
    fi
  fi
}

# Rows run after the window manager ended tell nothing of one.
wm_ended() {
  [ -n "$wm_pid" ] && ! kill -0 "$wm_pid" 2>/dev/null
}

status=0
summary=()
for wm in "${wms[@]}"; do
  for scale in "${scales[@]}"; do
    size=1920x1200
    [ "$scale" = 2 ] && size=2560x1600
    for tool in "${tools[@]}"; do
      label="$tool scale $scale $([ "$wm" = 1 ] && echo openbox || echo 'no wm')"
      echo "== $label"
      if ! start_display "$size" "$wm"; then
        status=1
        stop_display
        continue
      fi
      env -u WAYLAND_DISPLAY DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
        "$SWEEP" --tool "$tool" "${pass[@]}" | tee "$work/run.log"
      code=${PIPESTATUS[0]}
      [ "$code" -ne 0 ] && status=1
      if wm_ended; then
        status=1
        summary+=("$label: openbox ended during the run, its rows may have run without it: $(tail -n 3 "$work/openbox.log" | tr '\n' ' ')")
      fi
      stop_display
      while IFS= read -r row; do
        summary+=("$([ "$wm" = 1 ] && echo 'openbox' || echo 'no wm  ') ${row#table: }")
      done < <(grep '^table: ' "$work/run.log")
      # The ways that cannot apply on that desktop, once each.
      while IFS= read -r row; do
        summary+=("$([ "$wm" = 1 ] && echo 'openbox' || echo 'no wm  ') ${row#plan: }")
      done < <(grep '^plan: ' "$work/run.log")
      [ "$code" -gt 1 ] && summary+=("$label: stop_sweep failed to run (exit $code)")
    done
  done
done

echo
echo "== taken / said / answered / blocked / lost; typed elsewhere: stayed / dropped and the keys there / at neither / taken by the tool; per window and way"
printf '%s\n' "${summary[@]}"
exit $status
