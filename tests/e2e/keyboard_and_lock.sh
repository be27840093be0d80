#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bar driven by the keyboard alone in a real X server: F10 brings it down,
# Tab and the arrows change the mode, F10 and Esc send it up, and 終了 is
# reached by Tab; then a locked clock (--kiosk) keeps the bar up at the top
# edge until the pointer has been held there for three seconds.
source "$(dirname "$0")/lib.sh"

bar_down() { [ "$(pixel 5 62)" != "0,0,0" ]; }
wait_bar() {
  local want=$1 what=$2
  for _ in $(seq 50); do
    if [ "$want" = down ] && bar_down; then sleep 0.5; return 0; fi
    # A key while the bar still slides starts nothing: wait for the rest.
    if [ "$want" = up ] && ! bar_down; then sleep 0.5; return 0; fi
    sleep 0.1
  done
  fail "the bar did not go $want ($what)"
}

start_x
start_app
# The pointer well away from the top edge: only keys move the bar.
xdotool mousemove 900 700
sleep 0.3
xdotool key F10
wait_bar down "F10"
# From the tabs: 終了, then the mode group, whose → chooses 時間の表示.
xdotool key Tab Tab Right
sleep 0.3
xdotool key F10
wait_bar up "F10 again"
# 時間の表示 shows the start-time button at the dial's top right corner.
expect_pixel 1296 46 "160,160,160" "start-time button after the mode chosen by keys"

xdotool key ctrl+alt+s
wait_bar down "Ctrl+Alt+S"
xdotool key Escape
wait_bar up "Esc"

# 終了 by the keyboard: the clock closes and keeps the mode chosen.
xdotool key F10
wait_bar down "F10 to quit"
xdotool key Tab space
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "the clock ended with $APP_STATUS"
[ "$(sed -n 19p "$WORK/qelvo.ini")" = $'1\r' ] || fail "the mode line is $(sed -n 19p "$WORK/qelvo.ini")"

# Locked: the top edge alone brings nothing down.
start_command "$WORK" "'$QELVO' --kiosk"
xdotool mousemove 900 700
sleep 0.2
for i in $(seq 10); do
  xdotool mousemove $((600 + i % 2)) 0
  sleep 0.1
done
bar_down && fail "the locked bar came down at a touch of the top edge"
# Held there long enough, it comes down (no number is set).
for _ in $(seq 40); do
  bar_down && break
  sleep 0.1
done
bar_down || fail "the locked bar did not come down after the hold"
