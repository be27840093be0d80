#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The CPU the clock spends on one pointer move in a real X server at
# 1920 x 1080: the minute hand is dragged in steps of 6 degrees, 30 ms apart,
# first forward through times not drawn before, then back over the same
# times, then to and fro within one minute, where nothing is redrawn. The
# CPU the program spends idle over the same time is taken off.
#
#   scripts/drag-cpu.sh build/qelvo [moves]
set -euo pipefail

QELVO=$(realpath "${1:?path to the qelvo program}")
MOVES=${2:-120}
# The end-to-end tests' X server, clock and clean-up, at 1920 x 1080.
export QELVO WIDTH=1920 HEIGHT=1080
. "$(dirname "$0")/../tests/e2e/lib.sh"
start_x
start_app
sleep 0.5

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
echo "CPU per move, microseconds: new times $(us "$(per_move "$a0" "$a1")")," \
  "times shown before $(us "$(per_move "$b0" "$b1")"), no redraw $(us "$(per_move "$c0" "$c1")")"
