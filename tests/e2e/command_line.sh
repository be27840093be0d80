#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a terminal with no display at all: --help and --version answer and end,
# and a plain start says in one line what is missing instead of aborting.
set -euo pipefail
QELVO=${QELVO:?path to the qelvo program}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
bare() { (cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$QELVO" "$@"); }

out=$(bare --help) || fail "--help ended with $?"
grep -q '^Usage: ' <<<"$out" || fail "--help printed: $out"
grep -q -- '--folder <folder>' <<<"$out" || fail "--help does not tell of --folder"
out=$(bare --version) || fail "--version ended with $?"
[[ "$out" =~ ^qelvo\ [0-9]+\.[0-9]+ ]] || fail "--version printed: $out"

set +e
err=$(bare 2>&1 >/dev/null)
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a start without a display ended with $rc"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "not one line: $err"
grep -q 'DISPLAY is not set' <<<"$err" || fail "it said: $err"

# A folder that cannot be made is told before any window opens.
touch "$WORK/file"
set +e
err=$(cd "$WORK" && QT_QPA_PLATFORM=offscreen "$QELVO" --folder "$WORK/file/below" 2>&1)
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "an unusable folder ended with $rc"
grep -q 'cannot make the folder' <<<"$err" || fail "it said: $err"
[ -z "$(ls "$WORK" | grep -v '^file$')" ] || fail "files were left in the current directory"
echo "e2e command line: 1 passed, 0 failed"
