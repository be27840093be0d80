#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The learning aids in the real window. A teacher moves the hands with the
# keys a presenter remote sends, with the readings under the time on; the
# clock keeps the time they set. Then a child is asked to set the hands,
# presses "できた", and the run is logged as one of setting the hands, in
# Tlog.txt and in the teacher's records.
. "$(dirname "$0")/lib.sh"

# A first run's settings on this screen, but for the later lines given.
write_settings() {
  local later=$1 mode=$2
  printf '%s\r\n' 10 8 420 480 50 50 TRUE TRUE 0 FALSE 16711680 255 10 20 200 2 10 FALSE \
    "$mode" 1 $later >"$WORK/qelvo.ini"
}

quit_from_bar() {
  open_bar
  click_at 72 45
  wait_exit
}

start_x

# The keys: the minute hand three minutes on, five more with Shift, one back
# with PageUp; the hour hand one hour on. 10:08 becomes 11:15.
write_settings "0 TRUE TRUE FALSE FALSE FALSE FALSE FALSE" 0
start_app
for key in Right Right Right shift+Right Prior Up; do
  xdotool key "$key"
  sleep 0.15
done
# The minute hand at a quarter past, where the drag test finds it.
expect_pixel 1260 540 "255,0,0" "the minute hand at a quarter past after the keys"
quit_from_bar
ini="$WORK/qelvo.ini"
[ "$(sed -n 1p "$ini")" = $'11\r' ] || fail "the hour line is $(sed -n 1p "$ini")"
[ "$(sed -n 2p "$ini")" = $'15\r' ] || fail "the minute line is $(sed -n 2p "$ini")"
[ "$(sed -n 23p "$ini")" = $'TRUE\r' ] || fail "the readings line is $(sed -n 23p "$ini")"

# Setting the hands: the quiz mode and its second task from the settings.
rm -f "$WORK/Tlog.txt" "$WORK/Tlog.csv"
write_settings "1 TRUE FALSE FALSE FALSE FALSE FALSE FALSE" 2
start_app
# "問題を出す" spans the quiz panel's top row; the hands stay where they are.
click_at 125 225
sleep 0.5
expect_pixel 1260 540 "255,255,255" "the minute hand left at 8 past"
# "できた" covers the keypad's two bottom rows, at (8, 203) in the panel; the
# answer's mark then shows in the panel.
import -window root -crop 210x300+20+200 "$WORK/asked.png"
click_at 103 439
sleep 0.5
import -window root -crop 210x300+20+200 "$WORK/marked.png"
changed=$(compare -metric AE "$WORK/asked.png" "$WORK/marked.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 100 ] 2>/dev/null || fail "pressing できた marked nothing ($changed pixels changed)"
quit_from_bar

log="$WORK/Tlog.txt"
[ -f "$log" ] || fail "quitting did not log the run of setting the hands"
record=$(head -n1 "$log")
echo "record: $record"
# The hands are right only when the target happened to be 10:08.
[[ "$record" =~ ^[0-9]+月[0-9]+日\ .+記録\ \ 針合わせ１分ごと　正答[01]/1\ +(0|100)点$'\r'$ ]] ||
  fail "unexpected record: $record"
row=$(sed -n 2p "$WORK/Tlog.csv")
echo "row: $row"
[[ "$row" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2},[0-9]{2}:[0-9]{2}:[0-9]{2},,合わせる,１分きざみ,1,[01],(0|100),0,0,[01],[01]$'\r'$ ]] ||
  fail "unexpected row: $row"
echo "e2e learning aids: 2 passed, 0 failed"
