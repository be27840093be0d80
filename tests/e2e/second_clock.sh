#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second clock started in a folder where one already runs says so and goes,
# writing nothing; once the first one has crashed, its lock is taken over.
. "$(dirname "$0")/lib.sh"

start_x
# The settings a teacher left: the elapsed-time mode.
printf '%s\r\n' 10 8 420 480 50 50 TRUE TRUE 0 FALSE 16711680 255 10 20 200 2 10 FALSE 1 1 \
  >"$WORK/qelvo.ini"
cp "$WORK/qelvo.ini" "$WORK/before.ini"

start_app
first=$APP_PID
[ -f "$WORK/qelvo.lock" ] || fail "the first clock holds no lock"

(cd "$WORK" && exec env -u QT_QPA_PLATFORM "$QELVO") >"$WORK/second.log" 2>&1 &
second=$!
message=
for _ in $(seq 100); do
  message=$(xdotool search --all --onlyvisible --pid "$second" --name '^qelvo 学習時計$' 2>/dev/null | head -n1 || true)
  [ -n "$message" ] && break
  kill -0 "$second" 2>/dev/null || fail "the second clock ended without a word"
  sleep 0.1
done
[ -n "$message" ] || fail "the second clock showed nothing"
# Its message is all it shows: a small window, not the full-screen clock.
width=$(xwininfo -id "$message" | sed -n 's/^ *Width: //p')
[ "$width" -lt 1000 ] || fail "the second clock opened a window $width pixels wide"
xdotool windowfocus --sync "$message"
xdotool key Return
for _ in $(seq 50); do
  kill -0 "$second" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$second" 2>/dev/null && fail "OK did not end the second clock"
cmp -s "$WORK/qelvo.ini" "$WORK/before.ini" || fail "the second clock wrote the settings"
[ -e "$WORK/Tlog.txt" ] && fail "the second clock wrote the log"
kill -0 "$first" 2>/dev/null || fail "the first clock did not go on"

# The first clock crashes and leaves its lock behind.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
APP_PID=
[ -f "$WORK/qelvo.lock" ] || fail "the crashed clock left no lock"
start_app
[ "$(window_count)" -eq 1 ] || fail "the next clock did not take over the left lock"
kill -TERM "$APP_PID"
wait_exit
[ "$(sed -n 19p "$WORK/qelvo.ini")" = $'1\r' ] || fail "the next clock did not save its settings"
[ -e "$WORK/qelvo.lock" ] && fail "the lock outlived the clock"
echo "e2e second clock: 1 passed, 0 failed"
