#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program installed in a staging prefix and started by its menu entry's
# Exec line, in a teacher's home whose documents folder has a Japanese name:
# its files land in "qelvo" there, not in the current directory. Its window
# carries the entry's window class and an icon; a documents folder where
# "qelvo" cannot be made is told in a message box.
. "$(dirname "$0")/lib.sh"
BUILD_DIR=${QELVO_BUILD:?the build tree to install from}

stage="$WORK/stage"
DESTDIR="$stage" cmake --install "$BUILD_DIR" --prefix /usr >"$WORK/install.log" ||
  fail "cmake --install failed: $(tail -3 "$WORK/install.log")"
id=org.qelvo.Qelvo
for f in usr/bin/qelvo usr/lib/qelvo/modules/libqelvo_speech.so usr/lib/qelvo/modules/libqelvo_records.so \
  usr/lib/qelvo/modules/libqelvo_workbook.so "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
  "usr/share/icons/hicolor/scalable/apps/$id.svg" usr/share/doc/qelvo/copyright \
  usr/share/man/man1/qelvo.1.gz usr/share/man/ja/man1/qelvo.1.gz; do
  [ -f "$stage/$f" ] || fail "not installed: $f"
done
for px in 16 24 32 48 64 128 256; do
  icon="$stage/usr/share/icons/hicolor/${px}x${px}/apps/$id.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${px}x${px}" ] || fail "icon $icon"
done
entry="$stage/usr/share/applications/$id.desktop"
desktop-file-validate "$entry" || fail "the installed entry does not validate"
grep -q '^Name\[ja\]=.' "$entry" || fail "the entry has no Japanese name"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml" >"$WORK/as.log" ||
  fail "metainfo: $(cat "$WORK/as.log")"
exec_line=$(sed -n 's/^Exec=//p' "$entry")

export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$XDG_CONFIG_HOME" "$HOME/ドキュメント" "$WORK/elsewhere"
# shellcheck disable=SC2016
echo 'XDG_DOCUMENTS_DIR="$HOME/ドキュメント"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
export PATH="$stage/usr/bin:$PATH"

start_x
start_command "$WORK/elsewhere" "$exec_line"
expect_pixel 55 55 "128,128,128" "the readout box of a first start"
# A task switcher finds the entry by the window's class, and shows its icon.
window=$(xdotool search --onlyvisible --pid "$APP_PID" --name '^qelvo$' | head -n1)
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "\(.*\)", "\(.*\)"$/\2/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$startup_class" ] && [ "$wm_class" = "$startup_class" ] ||
  fail "window class '$wm_class', the entry's StartupWMClass '$startup_class'"
# grep reads the whole of the icon's data: one that stopped at the first line
# would leave xprop writing into a closed pipe, which pipefail counts as failed.
xprop -id "$window" _NET_WM_ICON | grep '_NET_WM_ICON(CARDINAL) = ' >/dev/null ||
  fail "the window has no icon"
open_bar
# The 記録 tab's sheet, from the module in the installed library folder.
click_at 167 14
expect_pixel 100 900 "255,255,255" "the records sheet from the installed module"
click_at 910 45
expect_pixel 100 900 "0,0,0" "the ground again once the records are put away"
click_at 72 45
wait_exit

folder="$HOME/ドキュメント/qelvo"
[ -f "$folder/qelvo.ini" ] || fail "no qelvo.ini in $folder: $(ls -AR "$HOME")"
[ "$(sed -n 2p "$folder/qelvo.ini")" = $'8\r' ] || fail "unexpected settings file"
[ -z "$(ls -A "$WORK/elsewhere")" ] || fail "files in the current directory: $(ls -A "$WORK/elsewhere")"

# A documents folder that is a file: the menu start says why in a box, which
# OK closes, and the clock ends without a window of its own.
rm -rf "$HOME/ドキュメント"
touch "$HOME/ドキュメント"
(cd "$WORK/elsewhere" && exec env -u QT_QPA_PLATFORM sh -c "exec $exec_line") >"$WORK/app.log" 2>&1 &
APP_PID=$!
box=
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --pid "$APP_PID" --name '^qelvo 学習時計$' 2>/dev/null | head -n1) &&
    [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no message box: $(cat "$WORK/app.log")"
! xdotool search --onlyvisible --name '^qelvo$' >/dev/null 2>&1 || fail "the clock's window opened"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_exit
[ "$APP_STATUS" -eq 1 ] || fail "the menu start ended with $APP_STATUS"
grep -q 'cannot make the folder' "$WORK/app.log" || fail "standard error: $(cat "$WORK/app.log")"
echo "e2e installed menu entry: 1 passed, 0 failed"
