#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The session ends from outside while a quiz run is open: a logout (SIGTERM),
# a hang-up (SIGHUP), Ctrl+C (SIGINT). Each closes the clock as "終了" does:
# the run is logged, then the settings are written.
. "$(dirname "$0")/lib.sh"

start_x
for sig in TERM HUP INT; do
  dir="$WORK/$sig"
  mkdir "$dir"
  start_app "$dir"
  open_quiz_problem "$dir"
  kill -s "$sig" "$APP_PID"
  wait_exit
  [ "$APP_STATUS" -eq 0 ] || fail "SIG$sig: the clock ended with status $APP_STATUS"
  expect_closed_in_quiz "$dir" "SIG$sig"
  echo "SIG$sig: $(head -n1 "$dir/Tlog.txt")"
done
echo "e2e end signals: 3 passed, 0 failed"
