#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher opens the hour hand's colour dialog from the settings bar: it is
# Qt's dialog, in Japanese; cancelling leaves the hand as it was.
. "$(dirname "$0")/lib.sh"

start_x
start_app

open_bar
# Second tab "表示", then its button "短針の色".
click_at 72 14
click_at 733 47
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^色を選択$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --name '^色を選択$' >/dev/null 2>&1 ||
  fail "no colour dialog titled 色を選択: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
xdotool key Escape
sleep 0.5
[ "$(window_count)" -eq 1 ] || fail "the dialog did not close"
close_bar
expect_pixel $((420 + 540 - 270)) $((540 - 182)) "0,0,255" "the hour hand still blue"
echo "e2e colour dialog Japanese: 1 passed, 0 failed"
