#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A child works out a time in the real window: the quiz of 時間の計算 with
# times on the hour and a run of one problem, from the settings. The child
# asks for a problem and answers on the keypad, one hour after another, until
# the answer is right; the run's record names the task in Tlog.txt and in the
# teacher's records, and the problem has its row.
. "$(dirname "$0")/lib.sh"

start_x
# A first run's settings but for the problem times (正時), the count (1), the
# mode (時刻の問題) and the task (時間の計算).
printf '%s\r\n' 10 8 420 480 50 50 TRUE TRUE 0 FALSE 16711680 255 10 20 200 0 1 FALSE 2 1 \
  2 TRUE FALSE FALSE FALSE FALSE FALSE FALSE >"$WORK/qelvo.ini"
start_app
# "問題を出す" spans the quiz panel's top row; the hands run to the problem.
click_at 125 225
sleep 3.5
# The README's picture of the task: the problem asked, its marks on the dial.
if [ -n "${QELVO_SCREENSHOT:-}" ]; then
  import -window root -resize 50% -depth 8 "$QELVO_SCREENSHOT" || fail "no screenshot"
fi

# The digits as digit_at finds them; the answer key's left half at (125, 435)
# is "時" for a time and "時間" for a span: on the hour either is judged at once.
log="$WORK/Tlog.txt"
for n in $(seq 12); do
  for d in $(echo "$n" | grep -o .); do
    # shellcheck disable=SC2046
    click_at $(digit_at "$d")
  done
  click_at 125 435
  # A right answer's circle, then the score and the records; a wrong one's
  # tick, then "ちがいます", and the keypad takes the next try.
  sleep 1.9
  [ -f "$log" ] && break
done
[ -f "$log" ] || fail "no answer from 1 to 12 was taken as right"

record=$(head -n1 "$log")
echo "record: $record"
[[ "$record" =~ ^[0-9]+月[0-9]+日\ .+記録\ \ 計算正時　正答[01]/1\ +(0|100)点$'\r'$ ]] ||
  fail "unexpected record: $record"
row=$(sed -n 2p "$WORK/Tlog.csv")
echo "row: $row"
[[ "$row" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2},[0-9]{2}:[0-9]{2}:[0-9]{2},,計算,正時,1,[01],(0|100),0,0,0,0$'\r'$ ]] ||
  fail "unexpected row: $row"
problem=$(sed -n 2p "$WORK/Tlog-problems.csv")
echo "problem: $problem"
# The time worked out as H:00, or a span in hours; the answers typed before it.
[[ "$problem" =~ ,,計算,正時,([0-9]{1,2}:00|[0-9]時間),.+,[01],[0-9]+,.*$'\r'$ ]] ||
  fail "unexpected problem row: $problem"

open_bar
click_at 72 45
wait_exit

# The quiz's CPU measure in X (scripts/quiz-cpu.sh) answers a problem of the
# task the same way; a run of one keeps it working as the window changes.
out=$(bash "$(dirname "$0")/../../scripts/quiz-cpu.sh" "$QELVO" 1 calc) || fail "quiz-cpu.sh calc failed"
echo "$out"
[[ "$out" =~ ^calc:\ CPU\ per\ tick,\ microseconds:\ [0-9]+ ]] || fail "quiz-cpu.sh calc printed: $out"
echo "e2e time calculation: 2 passed, 0 failed"
