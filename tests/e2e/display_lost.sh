#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The X server goes away under the clock while a quiz run is open. Qt ends the
# program by itself then; the run is logged and the settings are written first.
. "$(dirname "$0")/lib.sh"

start_x
start_app
open_quiz_problem
kill -KILL "$XVFB_PID"
XVFB_PID=
unset DISPLAY
wait_exit
grep -q "The X11 connection broke" "$WORK/app.log" || fail "the clock did not see the display go"
expect_closed_in_quiz "$WORK" "display lost"
# Written once: one record, one empty line.
[ "$(wc -l <"$WORK/Tlog.txt")" -eq 2 ] || fail "the log holds $(wc -l <"$WORK/Tlog.txt") lines"
echo "e2e display lost: 1 passed, 0 failed"
