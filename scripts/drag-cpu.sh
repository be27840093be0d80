#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The CPU the clock spends on one pointer move in a real X server at
# 1920 x 1080: the minute hand is dragged in steps of 6 degrees, 30 ms apart,
# first forward through times not drawn before, then back over the same
# times, then to and fro within one minute, where nothing is redrawn. The
# CPU the program spends idle over the same time is taken off.
#
#   scripts/drag-cpu.sh build/qelvo [moves] [what]
#
# `what` is the option or mode the drag is measured with: plain (the time
# mode with no option, the default), readings (よみがな), halfday (午前・午後),
# cover (答えをかくす), han (はん: half past as 10時半, which the drag passes
# twice forward and twice back), elapsed (the elapsed mode with a start time
# set, すすんだ時間に色 off) or sector (the same with it on).
set -euo pipefail

QELVO=$(realpath "${1:?path to the qelvo program}")
MOVES=${2:-120}
WHAT=${3:-plain}
# The end-to-end tests' X server, clock and clean-up, at 1920 x 1080.
export QELVO WIDTH=1920 HEIGHT=1080
. "$(dirname "$0")/../tests/e2e/lib.sh"

# A first run's settings at 10:08 in the time mode, but for the mode and the
# learning aids the drag is measured with.
mode=0 readings=FALSE cover=FALSE halfday=FALSE sector=FALSE han=FALSE
case "$WHAT" in
  plain) ;;
  readings) readings=TRUE ;;
  halfday) halfday=TRUE ;;
  cover) cover=TRUE ;;
  han) han=TRUE ;;
  elapsed) mode=1 ;;
  sector) mode=1 sector=TRUE ;;
  *) echo "drag-cpu.sh: unknown option or mode: $WHAT" >&2; exit 2 ;;
esac
printf '%s\r\n' 10 8 420 480 50 50 TRUE TRUE 0 FALSE 16711680 255 10 20 200 2 10 FALSE \
  "$mode" 1 0 TRUE "$readings" FALSE "$cover" "$halfday" FALSE "$sector" >"$WORK/qelvo.ini"
# はん is line 31, after the child's name and the teacher's lock, both empty;
# the other settings files stop at line 28 and the rest take their defaults.
if [ "$han" = TRUE ]; then
  printf '%s\r\n' "" "" TRUE >>"$WORK/qelvo.ini"
fi

start_x
start_app
sleep 0.5
if [ "$mode" = 1 ]; then
  # The start-time button stands at the dial's top right: 216 x 54 at (1284, 36).
  click_at 1392 63
fi

# Nanoseconds the program has run on a CPU.
cpu() { awk '{ print $1 }' "/proc/$APP_PID/schedstat"; }
# The screen point 300 pixels from the dial's centre at a clock angle.
point() {
  awk -v a="$1" 'BEGIN { t = a * 3.14159265358979 / 180;
                         printf "%d %d\n", 960 + 300 * sin(t) + 0.5, 540 - 300 * cos(t) + 0.5 }'
}
forward=()
for k in $(seq 1 "$MOVES"); do forward+=("$(point $((48 + 6 * k)))"); done
back=()
for k in $(seq $((MOVES - 1)) -1 0); do back+=("$(point $((48 + 6 * k)))"); done
read -r x y < <(point 48)
still=("$x $y" "$((x + 1)) $y")

# Takes the minute hand, whose tip stands at 48 degrees at 10:08.
xdotool mousemove 1281 251
sleep 0.3
xdotool mousedown 1
sleep 0.3

per_move() { echo $(( ($2 - $1) / MOVES )); }
i0=$(cpu); for _ in $(seq 1 "$MOVES"); do sleep 0.03; done; i1=$(cpu)
idle=$(per_move "$i0" "$i1")
a0=$(cpu); for p in "${forward[@]}"; do xdotool mousemove $p; sleep 0.03; done; a1=$(cpu)
b0=$(cpu); for p in "${back[@]}"; do xdotool mousemove $p; sleep 0.03; done; b1=$(cpu)
c0=$(cpu); for k in $(seq 1 "$MOVES"); do xdotool mousemove ${still[$((k % 2))]}; sleep 0.03; done; c1=$(cpu)
xdotool mouseup 1

us() { echo $(( ($1 - idle) / 1000 )); }
echo "$WHAT: CPU per move, microseconds: new times $(us "$(per_move "$a0" "$a1")")," \
  "times shown before $(us "$(per_move "$b0" "$b1")"), no redraw $(us "$(per_move "$c0" "$c1")")"
