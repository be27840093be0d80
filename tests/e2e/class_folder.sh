#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two classroom computers start the clock on one class folder: each runs, in a
# subfolder named after its computer, with its own lock and settings, and
# neither is turned away by the other's lock. Each "computer" is a clock with a
# host name of its own (a UTS namespace, which needs root).
. "$(dirname "$0")/lib.sh"

if ! unshare -u true 2>/dev/null; then
  echo "e2e class folder: skipped, no UTS namespace for a second host name here"
  exit 77
fi

start_x
class="$WORK/1-2"

# Starts a clock as the computer named $1; its process lands in CLOCK_PID.
start_on() {
  (cd "$WORK" && exec env -u QT_QPA_PLATFORM --default-signal=INT,HUP,TERM \
    unshare -u sh -c 'hostname "$1" && exec "$2" --class-folder "$3"' sh "$1" "$QELVO" "$class") \
    >"$WORK/$1.log" 2>&1 &
  CLOCK_PID=$!
  APP_PID=$CLOCK_PID
  wait_for_window
}

start_on PC-A
first=$CLOCK_PID
[ -f "$class/pc-a/qelvo.lock" ] || fail "the first computer holds no lock in its subfolder"
start_on PC-B
second=$CLOCK_PID
[ -f "$class/pc-b/qelvo.lock" ] || fail "the second computer holds no lock in its subfolder"
kill -0 "$first" 2>/dev/null || fail "the first clock did not go on"
[ "$(window_count)" -eq 2 ] || fail "not both clocks show: $(window_count) windows"

for pid in "$first" "$second"; do
  kill -TERM "$pid"
  APP_PID=$pid
  wait_exit
done
for host in pc-a pc-b; do
  [ -s "$class/$host/qelvo.ini" ] || fail "$host did not save its settings in its subfolder"
  [ -e "$class/$host/qelvo.lock" ] && fail "$host's lock outlived its clock"
done
[ -e "$class/qelvo.ini" ] && fail "a clock wrote its settings in the class folder itself"
echo "e2e class folder: 1 passed, 0 failed"
