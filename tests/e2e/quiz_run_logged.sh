#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A teacher switches to the quiz, the child asks for a problem and the hands
# run to it; quitting in the middle of the run logs it in Tlog.txt, with the
# time in hours and minutes also under the C locale.
. "$(dirname "$0")/lib.sh"
# The C locale, which every machine has: its short time has seconds, and the
# record must still give hours and minutes.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

start_x
start_app

open_quiz_problem

open_bar
xdotool mousemove 72 45
sleep 0.3
xdotool click 1
wait_exit

log="$WORK/Tlog.txt"
[ -f "$log" ] || fail "quitting did not log the run"
record=$(head -n1 "$log")
echo "record: $record"
[[ "$record" =~ ^[0-9]+月[0-9]+日\ [0-9]{1,2}:[0-9]{2}記録\ \ １分ごと　正答0/1\ \ \ 0点$'\r'$ ]] || fail "unexpected record: $record"
[ "$(sed -n 2p "$log")" = $'\r' ] || fail "no empty line after the record"
echo "e2e quiz run logged: 1 passed, 0 failed"
