#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The clock comes up full screen at 10:08 with its readout box; a click with
# the pointer resting at the top edge since then brings no bar down. Typing the
# hidden word shows the credit, which OK closes; Delete within the word types
# nothing.
. "$(dirname "$0")/lib.sh"

start_x
xdotool mousemove 200 3
start_app

# Readout box: grey at (50, 50) and 480 x 120; black ground left of the dial.
expect_pixel 55 55 "128,128,128" "readout box ground"
expect_pixel 525 165 "128,128,128" "readout box's far corner"
expect_pixel 535 175 "0,0,0" "outside the readout box"
expect_pixel 200 900 "0,0,0" "ground beside the dial"
# The dial disc is white below the centre; the hour hand blue near its tip.
expect_pixel 960 800 "255,255,255" "dial disc"
expect_pixel $((420 + 540 - 270)) $((540 - 182)) "0,0,255" "hour hand towards 10"

# The README's picture: the first frame, as a teacher sees it at the first start.
if [ -n "${QELVO_SCREENSHOT:-}" ]; then
  import -window root "$QELVO_SCREENSHOT" || fail "no screenshot"
fi

[ "$(window_count)" -eq 1 ] || fail "expected only the clock's window"

# A slide, had it started, is over well within half a second.
xdotool click 1
sleep 0.5
[ "$(pixel 5 62)" = "0,0,0" ] || fail "a click at the top edge brought the bar down"
xdotool type --delay 30 "abcvelkora"
sleep 0.5
[ "$(window_count)" -eq 2 ] || fail "the credit message did not open"
xdotool key Return
sleep 0.5
[ "$(window_count)" -eq 1 ] || fail "OK did not close the credit message"
# The window has the keyboard again: the word works a second time.
xdotool type --delay 30 "velkora"
sleep 0.5
[ "$(window_count)" -eq 2 ] || fail "the credit message did not open a second time"
xdotool key Return
sleep 0.5
# Delete types nothing, though X11 delivers it as a character.
xdotool type --delay 30 "velkor"
xdotool key Delete
xdotool type --delay 30 "a"
sleep 0.5
[ "$(window_count)" -eq 2 ] || fail "Delete within the word kept the credit message from opening"
xdotool key Return
echo "e2e startup and credit: 1 passed, 0 failed"
