#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A teacher switches to the quiz, the child asks for a problem and the hands
# run to it; quitting in the middle of the run logs it in Tlog.txt, with the
# time in hours and minutes also under the C locale, and gives it its row in
# the teacher's records, Tlog.csv.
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

csv="$WORK/Tlog.csv"
[ -f "$csv" ] || fail "quitting did not add the run to the records"
[ "$(head -c3 "$csv" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || fail "the records have no byte-order mark"
[ "$(wc -l <"$csv")" -eq 2 ] || fail "the records are not a header and one row"
header=$(head -n1 "$csv" | tail -c +4)
[[ "$header" == 日付,時刻,なまえ,問題の種類,出題のしかた,問題数,正解数,点数,* ]] || fail "unexpected header: $header"
row=$(sed -n 2p "$csv")
echo "row: $row"
[[ "$row" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2},[0-9]{2}:[0-9]{2}:[0-9]{2},,読む,１分きざみ,1,0,0,0,0,0,0$'\r'$ ]] || fail "unexpected row: $row"

# The teacher starts the clock again and opens the 記録 tab: its sheet of the
# chart and the table covers the black ground beside the dial; 「とじる」 puts
# it away.
start_app
expect_pixel 100 900 "0,0,0" "the ground beside the dial"
open_bar
# The fourth tab, then 「とじる」 at the page's right.
click_at 167 14
expect_pixel 100 900 "255,255,255" "the records sheet over the ground"
click_at 910 45
expect_pixel 100 900 "0,0,0" "the ground again once the records are put away"

# The quiz's CPU measure in X (scripts/quiz-cpu.sh) drives the same quiz: a
# problem read and a try at setting the hands keep it working as the window
# changes.
measure() {
  local out
  out=$(bash "$(dirname "$0")/../../scripts/quiz-cpu.sh" "$QELVO" 1 "$1") || fail "quiz-cpu.sh $1 failed"
  echo "$out"
  [[ "$out" =~ ^$1:\ CPU\ per\ $2,\ microseconds:\ [0-9]+ ]] || fail "quiz-cpu.sh $1 printed: $out"
}
measure reading tick
measure setting move
echo "e2e quiz run logged: 3 passed, 0 failed"
