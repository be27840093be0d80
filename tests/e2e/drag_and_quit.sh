#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The pointer rests on the readout box as the clock comes up, and the first
# press there, being no hover, drags nothing. The child drags the minute hand
# from 10:08 round to a quarter past; the teacher brings the bar down and
# quits; the settings file keeps 10:15 and the readout box at its place.
. "$(dirname "$0")/lib.sh"

start_x
xdotool mousemove 200 100
start_app

xdotool mousedown 1
sleep 0.1
for i in $(seq 1 10); do
  xdotool mousemove $((200 + 30 * i)) $((100 + 30 * i))
  sleep 0.02
done
xdotool mouseup 1
sleep 0.3
expect_pixel 55 55 "128,128,128" "readout box left where it was"
expect_pixel 525 165 "128,128,128" "readout box's far corner where it was"

# The minute hand's tip at 10:08 lies at 48 degrees, 432 pixels from the
# centre (960, 540); 3 o'clock is straight to the right.
drag 1281 251 1300 540 30
expect_pixel 1260 540 "255,0,0" "minute hand at a quarter past"
expect_pixel 1281 251 "255,255,255" "no minute hand left at 8 past"

open_bar
xdotool mousemove 72 45
sleep 0.3
xdotool click 1
wait_exit

ini="$WORK/qelvo.ini"
[ -f "$ini" ] || fail "no settings file was written"
[ "$(wc -l <"$ini")" -eq 30 ] || fail "the settings file does not have its twenty lines and the ten later ones"
[ "$(sed -n 1p "$ini")" = $'10\r' ] || fail "hour line is $(sed -n 1p "$ini" | od -c | head -1)"
[ "$(sed -n 2p "$ini")" = $'15\r' ] || fail "minute line is $(sed -n 2p "$ini" | od -c | head -1)"
[ "$(sed -n 3p "$ini")" = $'420\r' ] || fail "the dial moved: $(sed -n 3p "$ini")"
[ "$(sed -n 5p "$ini")$(sed -n 6p "$ini")" = $'50\r50\r' ] || fail "the readout box moved"
echo "e2e drag and quit: 1 passed, 0 failed"
