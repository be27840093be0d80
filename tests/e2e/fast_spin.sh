#!/usr/bin/env bash
# The child spins the minute hand round as fast as the pointer goes, from
# 10:08: five turns in moves of one minute, three more in moves of two minutes
# and four back in moves of six, as a quick flick sends them. However far a
# move jumps, each pass over 12 o'clock carries the hour, so the clock ends at
# 2:08, which the settings file keeps. Started again in the elapsed-time mode
# with the time gone by coloured, a quick drag of twelve minutes in two moves
# colours twelve minutes of the dial.
. "$(dirname "$0")/lib.sh"

# The minute hand's tip at 8 past is at 48 degrees, 432 pixels from the centre
# (960, 540); the moves go round 300 pixels out.
spin() {
  local degrees=$1 count=$2 moves=()
  while read -r x y; do
    moves+=(mousemove "$x" "$y")
  done < <(awk -v d="$degrees" -v n="$count" 'BEGIN { for (k = 1; k <= n; ++k) {
             t = (48 + d * k) * 3.14159265358979 / 180;
             printf "%d %d\n", 960 + 300 * sin(t) + 0.5, 540 - 300 * cos(t) + 0.5 } }')
  xdotool mousemove 1281 251
  sleep 0.2
  xdotool mousedown 1
  xdotool "${moves[@]}"
  sleep 0.5
  xdotool mouseup 1
  sleep 0.3
}

quit() {
  open_bar
  click_at 72 45
  wait_exit
}

start_x
start_app

spin 6 300
expect_pixel 1183 339 "255,0,0" "minute hand back at 8 past after moves of a minute"
spin 12 90
expect_pixel 1183 339 "255,0,0" "minute hand back at 8 past after moves of two minutes"
spin -36 40
expect_pixel 1183 339 "255,0,0" "minute hand back at 8 past after moves of six minutes back"
quit

ini="$WORK/qelvo.ini"
[ -f "$ini" ] || fail "no settings file was written"
[ "$(sed -n 2p "$ini")" = $'8\r' ] || fail "minute line is $(sed -n 2p "$ini" | od -c | head -1)"
[ "$(sed -n 1p "$ini")" = $'2\r' ] || fail "hour line is $(sed -n 1p "$ini" | tr -d '\r'), not 2: a pass over 12 was lost"

# Line 19 is the mode (1: the elapsed time), line 28 the colouring of the time
# gone by.
sed -i -e $'19s/.*/1\r/' -e $'28s/.*/TRUE\r/' "$ini"
start_app
# The start-time button stands at the dial's top right: 216 x 54 at (1284, 36).
click_at 1392 63
spin 36 2
expect_pixel 1220 690 "255,0,0" "the minute hand at 20 past"
# 250 pixels out at 17 past, beyond the two minutes that two moves once
# counted, and at 26 past, beyond the twelve.
expect_pixel 1205 592 "255,226,160" "the twelve minutes gone by coloured"
expect_pixel 1062 768 "255,255,255" "nothing coloured beyond 20 past"
quit
echo "e2e fast spin: 1 passed, 0 failed"
