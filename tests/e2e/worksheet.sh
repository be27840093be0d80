#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A teacher with no display at all writes a class's worksheet from a terminal:
# the PDF of the folder's settings is written and the program ends with 0; a
# file that cannot be written is told in Japanese and ends otherwise.
set -euo pipefail
QELVO=${QELVO:?path to the qelvo program}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
bare() { (cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$QELVO" "$@"); }

# The class's settings: 正時, 針を合わせる (lines 16 and 21).
mkdir "$WORK/class"
printf '%s\r\n' 10 8 0 480 50 50 TRUE TRUE 0 FALSE 16711680 255 10 20 200 0 10 FALSE 0 1 1 \
  >"$WORK/class/qelvo.ini"
cp "$WORK/class/qelvo.ini" "$WORK/ini.before"

set +e
err=$(bare --folder "$WORK/class" --worksheet "2年1組.pdf" 2>&1)
rc=$?
set -e
[ "$rc" -eq 0 ] || fail "the worksheet ended with $rc: $err"
pdf="$WORK/2年1組.pdf"
[ -f "$pdf" ] || fail "no worksheet was written: $err"
info=$(pdfinfo "$pdf")
grep -q '^Pages: *2$' <<<"$info" || fail "not two pages: $info"
grep -q '^Page size: *595 x 842 pts (A4)' <<<"$info" || fail "not A4: $info"
text=$(pdftotext "$pdf" -)
grep -q 'はりを かきましょう' <<<"$text" || fail "not the setting task of the settings: $text"
grep -q '正時' <<<"$text" || fail "not the kind of the settings: $text"
[ "$(grep -c 'に あわせましょう' <<<"$text")" -eq 12 ] || fail "not twelve times to set: $text"
grep -q 'こたえ' <<<"$text" || fail "no answer page: $text"
# It only reads the settings: nothing else is written in either folder.
cmp -s "$WORK/class/qelvo.ini" "$WORK/ini.before" || fail "the settings file was changed"
[ "$(ls "$WORK/class")" = "qelvo.ini" ] || fail "files left in the folder: $(ls "$WORK/class")"

# Without settings, the clock's own defaults: reading, any minute.
bare --worksheet plain.pdf >/dev/null 2>&1 || fail "a worksheet without settings failed"
text=$(pdftotext "$WORK/plain.pdf" -)
grep -q 'とけいを よみましょう' <<<"$text" || fail "not the reading task: $text"
grep -q '１分きざみ' <<<"$text" || fail "not the default kind: $text"

# A folder that is not there: told in Japanese, and no file.
set +e
err=$(bare --worksheet "$WORK/gone/sheet.pdf" 2>&1)
rc=$?
set -e
[ "$rc" -ne 0 ] || fail "an unwritable worksheet ended with 0"
grep -q 'プリントを保存できませんでした' <<<"$err" || fail "it said: $err"
[ ! -e "$WORK/gone" ] || fail "a folder was made"
echo "e2e worksheet: 1 passed, 0 failed"
