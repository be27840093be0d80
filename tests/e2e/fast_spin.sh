#!/usr/bin/env bash
# The child spins the minute hand five times round as fast as the pointer goes,
# from 10:08: every move must count, so that each pass over 12 o'clock carries
# the hour and the clock ends at 3:08. The teacher quits; the settings file
# keeps the time.
. "$(dirname "$0")/lib.sh"

start_x
start_app

# 300 steps of 6 degrees, 300 pixels from the centre (960, 540), sent in one
# burst; the minute hand's tip at 10:08 is at 48 degrees, 432 pixels out.
moves=()
while read -r x y; do
  moves+=(mousemove "$x" "$y")
done < <(awk 'BEGIN { for (k = 1; k <= 300; ++k) { t = (48 + 6 * k) * 3.14159265358979 / 180;
                       printf "%d %d\n", 960 + 300 * sin(t) + 0.5, 540 - 300 * cos(t) + 0.5 } }')
xdotool mousemove 1281 251
sleep 0.2
xdotool mousedown 1
xdotool "${moves[@]}"
sleep 0.5
xdotool mouseup 1
sleep 0.3
expect_pixel 1183 339 "255,0,0" "minute hand back at 8 past"

open_bar
xdotool mousemove 72 45
sleep 0.3
xdotool click 1
wait_exit

ini="$WORK/qelvo.ini"
[ -f "$ini" ] || fail "no settings file was written"
[ "$(sed -n 2p "$ini")" = $'8\r' ] || fail "minute line is $(sed -n 2p "$ini" | od -c | head -1)"
[ "$(sed -n 1p "$ini")" = $'3\r' ] || fail "hour line is $(sed -n 1p "$ini" | tr -d '\r'), not 3: a pass over 12 was lost"
echo "e2e fast spin: 1 passed, 0 failed"
