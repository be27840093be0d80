#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The CPU the clock spends on the quiz in a real X server at 1920 x 1080: a
# counted run of the quiz mode, started with 「問題を出す」 and answered on the
# keypad as a child answers, problem after problem. The CPU the program spends
# idle over the same time is taken off.
#
#   scripts/quiz-cpu.sh build/qelvo [problems] [task]
#
# `task` is the quiz's task:
# - reading (時刻を読む, times to the minute): the hands run to each problem's
#   time one step a tick; the time is read off the screen once they stand,
#   and typed right at the first try. Printed: the CPU per tick over the whole
#   run (the answers, the marks and the score included) and per problem.
# - calc (時間の計算, times on the hour): the hands run to the problem's time
#   and its marks go on the dial; the question stands in words only, so the
#   answers 1, 2, 3 ... are typed with the left answer key until one is right.
#   Printed as for reading, with the tries it took.
# - setting (針を合わせる, times to the minute): the target stands in words
#   only, so a problem is never set right: each try drags the minute hand
#   forward 60 steps of 6 degrees, 30 ms apart (times not drawn before, as
#   the plain drag's new times in drag-cpu.sh), and presses 「できた」; the wrong
#   mark and 「ちがいます」 follow. Printed: the CPU per pointer move over the
#   whole run (the answer key and the marks included) and per try; `problems`
#   counts the tries.
set -euo pipefail

QELVO=$(realpath "${1:?path to the qelvo program}")
PROBLEMS=${2:-10}
TASK=${3:-reading}
# The end-to-end tests' X server, clock and clean-up, at 1920 x 1080.
export QELVO WIDTH=1920 HEIGHT=1080
. "$(dirname "$0")/../tests/e2e/lib.sh"

# A first run's settings but for the problem times, the count, the mode
# (時刻の問題) and the task; 時間の計算 starts on the hour, at 10時.
case "$TASK" in
  reading) task=0 times=2 fun=8 ;;
  setting) task=1 times=2 fun=8 ;;
  calc) task=2 times=0 fun=0 ;;
  *) echo "quiz-cpu.sh: unknown task: $TASK" >&2; exit 2 ;;
esac
# A counted run of setting asks for no more than the tries: it never ends.
count=$PROBLEMS
[ "$TASK" = setting ] && count=$((PROBLEMS + 1))
printf '%s\r\n' 10 "$fun" 420 480 50 50 TRUE TRUE 0 FALSE 16711680 255 10 20 200 "$times" \
  "$count" FALSE 2 1 "$task" TRUE FALSE FALSE FALSE FALSE FALSE FALSE >"$WORK/qelvo.ini"

start_x
start_app
sleep 0.5

# Nanoseconds the program has run on a CPU, and nanoseconds of the wall clock.
cpu() { awk '{ print $1 }' "/proc/$APP_PID/schedstat"; }
now() { date +%s%N; }

# The time the hands show, "H M", read off the screen: the minute hand is
# the angle of 60 at 380 pixels from the centre whose pixel is nearest its
# colour (red), the hour hand the one of 12 (for those minutes) at 200
# pixels nearest its colour (blue). The dial stands at (420, 0), 1080 wide.
shown() {
  import -window root -depth 8 rgb:- 2>/dev/null | python3 -c '
import math, sys
px = sys.stdin.buffer.read()
def at(r, a):
    t = math.radians(a)
    x, y = round(960 + r * math.sin(t)), round(540 - r * math.cos(t))
    i = 3 * (y * 1920 + x)
    return px[i], px[i + 1], px[i + 2]
def off(c, want):
    return sum((p - q) ** 2 for p, q in zip(c, want))
m = min(range(60), key=lambda m: off(at(380, 6 * m), (255, 0, 0)))
h = min(range(1, 13), key=lambda h: off(at(200, 30 * h + m // 2), (0, 0, 255)))
print(h, m)'
}
# Waits until the hands stand: the same time read twice, 500 ms apart (a
# step comes every 80 ms, later only on a very busy machine).
settled() {
  local a b
  a=$(shown)
  for _ in $(seq 100); do
    sleep 0.5
    b=$(shown)
    [ "$a" = "$b" ] && { echo "$b"; return 0; }
    a=$b
  done
  fail "the hands did not stop"
}
# The ticks of a run from $1:$2 to $3:$4, as the quiz steps it: whole hours
# -5..6 one a tick, then minutes -30..29 one a tick, the last hour and the
# first minute sharing one; a run of no steps still takes its tick.
ticks() {
  awk -v h0="$1" -v m0="$2" -v h1="$3" -v m1="$4" 'BEGIN {
    m = ((m1 - m0) % 60 + 60) % 60; if (m >= 30) m -= 60
    carry = (m0 + m >= 60) ? 1 : (m0 + m < 0) ? -1 : 0
    h = ((h1 - h0 - carry) % 12 + 12) % 12; if (h > 6) h -= 12
    ah = h < 0 ? -h : h; am = m < 0 ? -m : m
    n = ah + am - (ah > 0 && am > 0 ? 1 : 0)
    print (n > 0 ? n : 1) }'
}

# The digits as digit_at finds them; "時" / "分" (時間の計算: its left half,
# "時" or "時間") at (155, 435) / (125, 435), 「できた」 at (125, 455), 「問題を出す」 at (125, 225).
type_number() {
  local d
  for d in $(echo "$1" | grep -o .); do
    # shellcheck disable=SC2046
    click_at $(digit_at "$d")
  done
}
# Each right answer adds its row to the problems' records at once.
right_answers() {
  local f="$WORK/Tlog-problems.csv"
  if [ -f "$f" ]; then echo $(($(wc -l <"$f") - 1)); else echo 0; fi
}
# Whether the records hold $1 right answers within three seconds, for a busy
# machine.
answered() {
  for _ in $(seq 15); do
    [ "$(right_answers)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}
# The screen point at a clock angle, 300 pixels from the dial's centre or as far as given.
point() {
  awk -v a="$1" -v r="${2:-300}" 'BEGIN { t = a * 3.14159265358979 / 180;
                         printf "%d %d\n", 960 + r * sin(t) + 0.5, 540 - r * cos(t) + 0.5 }'
}

idle_from=$(now); i0=$(cpu); sleep 3; i1=$(cpu); idle_to=$(now)
t0=$(now); c0=$(cpu)
click_at 125 225
all_ticks=0 moves=0 tries=0
read -r h m <<<"10 $fun"
for n in $(seq 1 "$PROBLEMS"); do
  case "$TASK" in
  reading)
    pos=$(settled)
    read -r h1 m1 <<<"$pos"
    all_ticks=$((all_ticks + $(ticks "$h" "$m" "$h1" "$m1")))
    h=$h1 m=$m1
    type_number "$h"
    click_at 155 435
    if [ "$m" != 0 ]; then
      type_number "$m"
      click_at 155 435
    fi
    tries=$((tries + 1))
    answered "$n" || fail "problem $n: $h:$m was not taken as right"
    # The circle shows 1500 ms before the next problem's hands run.
    sleep 1.7
    ;;
  calc)
    pos=$(settled)
    read -r h1 m1 <<<"$pos"
    all_ticks=$((all_ticks + $(ticks "$h" "$m" "$h1" "$m1")))
    h=$h1 m=$m1
    for a in $(seq 12); do
      type_number "$a"
      click_at 125 435
      tries=$((tries + 1))
      [ "$(right_answers)" = "$n" ] && break
      # The wrong mark, then "ちがいます": the keypad takes the next try.
      sleep 1.7
      [ "$(right_answers)" = "$n" ] && break
    done
    answered "$n" || fail "problem $n: no answer from 1 to 12 was taken as right"
    sleep 1.7
    ;;
  setting)
    # The minute hand is taken near its tip, beyond the hour hand's, and
    # dragged forward 300 pixels out.
    a=$((6 * m))
    # shellcheck disable=SC2046
    xdotool mousemove $(point "$a" 420)
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    for _ in $(seq 60); do
      a=$((a + 6))
      # shellcheck disable=SC2046
      xdotool mousemove $(point "$a")
      sleep 0.03
    done
    xdotool mouseup 1
    moves=$((moves + 60))
    # An hour on: the hour hand follows the minute hand round.
    m=$(((a / 6) % 60)) h=$((h % 12 + 1))
    sleep 0.2
    # A slow build may still be taking the moves in.
    for _ in $(seq 20); do
      got=$(shown)
      [ "$got" = "$h $m" ] && break
      sleep 0.2
    done
    [ "$got" = "$h $m" ] || fail "try $n: the hands stand at $got, not $h $m"
    click_at 125 455
    tries=$((tries + 1))
    # The wrong mark, then "ちがいます", before the hands are taken again.
    sleep 1.7
    ;;
  esac
done
# The last problem's score, once its circle has gone.
[ "$TASK" = setting ] || sleep 4
c1=$(cpu); t1=$(now)
if [ "$TASK" != setting ] && ! grep -q "正答[0-9]*/$PROBLEMS" "$WORK/Tlog.txt" 2>/dev/null; then
  fail "the run of $PROBLEMS problems was not logged"
fi

# The run's CPU less what the program spends idle over as long a time.
run_ns=$(awk -v c="$((c1 - c0))" -v i="$((i1 - i0))" -v t="$((t1 - t0))" -v it="$((idle_to - idle_from))" \
  'BEGIN { printf "%d\n", c - i * t / it }')
if [ "$TASK" = setting ]; then
  echo "setting: CPU per move, microseconds: $((run_ns / moves / 1000)) ($moves moves)," \
    "per try $((run_ns / tries / 1000)) ($tries tries)"
else
  echo "$TASK: CPU per tick, microseconds: $((run_ns / all_ticks / 1000)) ($all_ticks ticks)," \
    "per problem $((run_ns / PROBLEMS / 1000)) ($PROBLEMS problems)," \
    "per answer $((run_ns / tries / 1000)) ($tries answers)"
fi
