#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The 記録 tab's chart and the Tlog.xlsx writer come from modules beside the
# program, loaded when the teacher first asks for them; a program without
# them says so in a message box, and the clock goes on.
BUILD_DIR=${QELVO_BUILD:?the build tree with the modules}
. "$(dirname "$0")/lib.sh"

start_x
printf '\xef\xbb\xbf日付,時刻,なまえ,問題の種類,出題のしかた,問題数,正解数,点数,ヒント「まだ」,ヒント「長い針の数字」,ヒント「反対」,ヒント「あいだ」\r\n2024-07-02,10:00:00,たろう,読む,１分きざみ,4,1,25,0,0,0,0\r\n' \
  >"$WORK/Tlog.csv"

# The clock's message box: the window of its name smaller than the screen.
message_box() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$APP_PID" --name '^qelvo( 学習時計)?$' 2>/dev/null); do
    [ "$(xwininfo -id "$id" | sed -n 's/^ *Width: //p')" -lt 1000 ] && { echo "$id"; return 0; }
  done
  return 1
}

# Waits for a message box of the clock and answers it with OK.
answer_message() {
  local box=
  for _ in $(seq 100); do
    box=$(message_box) && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "no message box: $1"
  # Its one button, OK, at its bottom right, taken by the pointer: with the
  # window that opened it full screen and no window manager, the keys stay
  # with that window.
  sleep 0.3
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$box" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  click_at $((X + WIDTH - 50)) $((Y + HEIGHT - 23))
  for _ in $(seq 30); do
    message_box >/dev/null || return 0
    sleep 0.1
  done
  fail "the message box stayed: $1"
}

start_app
grep -q 'libQt6Charts' "/proc/$APP_PID/maps" && fail "Qt Charts loaded at start"
grep -q 'libxlsxwriter' "/proc/$APP_PID/maps" && fail "libxlsxwriter loaded at start"
open_bar
# The fourth tab: its sheet covers the ground beside the dial.
click_at 167 14
expect_pixel 100 900 "255,255,255" "the records sheet over the ground"
grep -q 'libQt6Charts' "/proc/$APP_PID/maps" || fail "the records module did not bring Qt Charts"
# The workbook's button, right of 「とじる」; its message tells where the file is.
click_at 1010 45
answer_message "after the workbook's button"
[ "$(head -c2 "$WORK/Tlog.xlsx" 2>/dev/null)" = "PK" ] || fail "no Tlog.xlsx: $(cat "$WORK/app.log")"
grep -q 'libxlsxwriter' "/proc/$APP_PID/maps" || fail "the workbook module did not bring libxlsxwriter"
click_at 910 45
expect_pixel 100 900 "0,0,0" "the ground again once the records are put away"
kill -TERM "$APP_PID"
wait_exit

# The program alone, as if its modules had not been installed.
mkdir "$WORK/alone"
cp "$QELVO" "$WORK/alone/qelvo"
QELVO="$WORK/alone/qelvo"
start_app
open_bar
click_at 167 14
answer_message "for the missing records module"
grep -q 'no records module' "$WORK/app.log" || fail "standard error: $(cat "$WORK/app.log")"
kill -0 "$APP_PID" 2>/dev/null || fail "the clock ended"
# The bar is back on its first tab, over the black ground.
expect_pixel 100 900 "0,0,0" "the ground beside the dial"
click_at 72 45
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "the clock ended with $APP_STATUS"

# With the records module but not the workbook's: the tab shows, and its
# button says the file cannot be made, and makes none.
cp "$BUILD_DIR/libqelvo_records.so" "$WORK/alone/"
rm -f "$WORK/Tlog.xlsx"
start_app
open_bar
click_at 167 14
expect_pixel 100 900 "255,255,255" "the records sheet from the module beside the program"
click_at 1010 45
answer_message "for the missing workbook module"
grep -q 'no workbook module' "$WORK/app.log" || fail "standard error: $(cat "$WORK/app.log")"
[ -e "$WORK/Tlog.xlsx" ] && fail "a Tlog.xlsx was made without the workbook module"
kill -0 "$APP_PID" 2>/dev/null || fail "the clock ended"
kill -TERM "$APP_PID"
wait_exit
echo "e2e modules: 3 passed, 0 failed"
