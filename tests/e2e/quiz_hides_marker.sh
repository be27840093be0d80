#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A start time is set in the elapsed-time mode and the hands moved on; the quiz
# then shows only the live hands, and the marker is back when the elapsed-time
# mode returns.
. "$(dirname "$0")/lib.sh"

start_x
start_app

# The mode group's choices on the first tab: "時間の表示" second, "時刻の問題" third.
elapsed_mode() { open_bar; click_at 361 44; close_bar; }
quiz_mode() { open_bar; click_at 478 44; close_bar; }

elapsed_mode
# The start-time button stands at the dial's top right: 216 x 54 at (1284, 36).
click_at 1392 63
# The minute hand from 8 past to a quarter past, as in the drag test.
drag 1281 251 1300 540 30
# Where the minute hand stood at 8 past, 324 pixels out at 48 degrees.
expect_pixel 1201 323 "255,204,204" "the pale start-time marker at 8 past"
expect_pixel 1260 540 "255,0,0" "the minute hand at a quarter past"

quiz_mode
expect_pixel 1201 323 "255,255,255" "no marker on the quiz dial"
expect_pixel 1260 540 "255,0,0" "the live minute hand in the quiz"

elapsed_mode
expect_pixel 1201 323 "255,204,204" "the marker back in the elapsed-time mode"
echo "e2e quiz hides marker: 1 passed, 0 failed"
