# SPDX-License-Identifier: GPL-3.0-or-later
# Shared steps of the end-to-end tests: a real X server, the real program,
# and the pointer and keyboard driven as a person would.
set -euo pipefail

QELVO=${QELVO:?path to the qelvo program}
WIDTH=${WIDTH:-1920}
HEIGHT=${HEIGHT:-1080}
# The lines the settings file has when the clock closes: the twenty of old,
# then the later ones (one a line of kSettingsLines in storage/settings_file.h).
SETTINGS_LINES=33

WORK=$(mktemp -d)
XVFB_PID=
APP_PID=

# A clock ended by SIGTERM closes in order and writes its files, so the work
# directory goes only once it has ended.
cleanup() {
  if [ -n "$APP_PID" ]; then
    kill "$APP_PID" 2>/dev/null || true
    # Killed outright should it not end within five seconds.
    (sleep 5 && kill -KILL "$APP_PID") >/dev/null 2>&1 &
    local killer=$!
    wait "$APP_PID" 2>/dev/null || true
    kill "$killer" 2>/dev/null || true
  fi
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    import -window root "$WORK/failure.png" 2>/dev/null && cp "$WORK/failure.png" "${E2E_ARTIFACTS:-/tmp}/qelvo-e2e-failure-$$.png" || true
  fi
  exit 1
}

# Without -noreset the server starts afresh whenever its last client leaves,
# which puts the pointer back in the middle: a pointer placed before the clock
# starts would not stay there.
start_x() {
  local fd_file="$WORK/display"
  Xvfb -displayfd 3 -noreset -screen 0 "${WIDTH}x${HEIGHT}x24" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  [ -s "$fd_file" ] || fail "the X server did not start"
  export DISPLAY=":$(head -n1 "$fd_file")"
}

# Starts a clock in the work directory, or in the folder given (its files
# land there), and waits for its window; APP_PID is its process. It starts as
# from a desktop: a script's background job would ignore Ctrl+C and hang-ups.
start_app() {
  local dir=${1:-$WORK}
  (cd "$dir" && exec env -u QT_QPA_PLATFORM --default-signal=INT,HUP,TERM "$QELVO") \
    >"$dir/app.log" 2>&1 &
  APP_PID=$!
  wait_for_window
}

# Starts the clock by a shell command line (a menu entry's Exec line) in the
# folder given.
start_command() {
  local dir=$1 command=$2
  (cd "$dir" && exec env -u QT_QPA_PLATFORM sh -c "exec $command") >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  wait_for_window
}

wait_for_window() {
  for _ in $(seq 100); do
    if xdotool search --all --onlyvisible --pid "$APP_PID" --name '^qelvo$' >/dev/null 2>&1; then
      sleep 0.5
      return 0
    fi
    sleep 0.1
  done
  fail "the clock's window did not appear"
}

# The clock's window and its message boxes, which carry the name of its menu entry.
window_count() { xdotool search --onlyvisible --name '^qelvo( 学習時計)?$' 2>/dev/null | wc -l; }

# The colour of a screen pixel as "r,g,b".
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# Waits up to three seconds for the screen to show the colour, as a busy
# machine may take a moment to redraw.
expect_pixel() {
  local got
  for _ in $(seq 30); do
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] && return 0
    sleep 0.1
  done
  fail "pixel at $1,$2 is $got, expected $3 ($4)"
}

# Drags with the left button held, in small steps as a hand moves.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 steps=${5:-20}
  xdotool mousemove "$x0" "$y0"
  sleep 0.1
  xdotool mousedown 1
  for i in $(seq 1 "$steps"); do
    xdotool mousemove $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
    sleep 0.02
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}

# Waits for the clock to end; its exit status lands in APP_STATUS.
wait_exit() {
  for _ in $(seq 100); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      APP_STATUS=0
      wait "$APP_PID" || APP_STATUS=$?
      APP_PID=
      return 0
    fi
    sleep 0.1
  done
  fail "the clock did not close"
}

# Brings the teacher's bar down by touching the top edge. The pointer moves
# along the edge while it waits, as a person's does: a touch that came while
# the bar was still sliding up, on a busy machine, starts nothing.
open_bar() {
  # The bar has come down when its last rows cover the black ground below the tabs.
  for i in $(seq 50); do
    xdotool mousemove $((600 + i % 2)) 0
    [ "$(pixel 5 62)" != "0,0,0" ] && { sleep 0.3; return 0; }
    sleep 0.1
  done
  fail "the settings bar did not come down"
}

# Sends the bar up again by moving well below it, and waits until it has gone.
close_bar() {
  xdotool mousemove 900 700
  for _ in $(seq 50); do
    [ "$(pixel 5 62)" = "0,0,0" ] && return 0
    sleep 0.1
  done
  fail "the settings bar did not go up"
}

# Clicks at a point of the screen.
click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
  sleep 0.2
}

# Switches to "時刻の問題" and asks for a problem; the hands run to it, and the
# run is open with one problem set. $1: the clock's folder, if not the work one.
open_quiz_problem() {
  open_bar
  # "時刻の問題" is the third choice of the mode group on the first tab.
  xdotool mousemove 478 44
  sleep 0.2
  xdotool click 1
  sleep 0.2
  # Away from the bar it slides up again.
  xdotool mousemove 900 700
  sleep 1
  # The quiz panel stands at (20, 200), unit 10: "問題を出す" spans its top row.
  expect_pixel 25 490 "192,220,192" "quiz panel ground"
  xdotool mousemove 125 225
  sleep 0.2
  xdotool click 1
  # The longest run of the hands takes 35 steps of 80 ms.
  sleep 3.5
  [ -f "${1:-$WORK}/Tlog.txt" ] && fail "the log was written before the run ended"
  return 0
}

# The files a clock in folder $1 leaves when it closed with one quiz problem
# set: its record in the log, and its settings in the quiz mode.
expect_closed_in_quiz() {
  local log="$1/Tlog.txt" ini="$1/qelvo.ini" record
  [ -f "$log" ] || fail "$2: the run was not logged"
  record=$(head -n1 "$log")
  [[ "$record" =~ ^[0-9]+月[0-9]+日\ .+記録\ \ １分ごと　正答0/1\ \ \ 0点$'\r'$ ]] ||
    fail "$2: unexpected record: $record"
  [ "$(sed -n 2p "$log")" = $'\r' ] || fail "$2: no empty line after the record"
  [ -f "$ini" ] || fail "$2: no settings file was written"
  [ "$(wc -l <"$ini")" -eq "$SETTINGS_LINES" ] || fail "$2: the settings file does not have its twenty lines and the later ones"
  [ "$(sed -n 19p "$ini")" = $'2\r' ] || fail "$2: the mode line is $(sed -n 19p "$ini")"
}

# The quiz panel's digit keys on a first run's panel at (20, 200) with unit
# 10: the window coordinates of key $1 (0-9), three columns at x 65, 125, 185,
# rows 7-9 at y 315, 4-6 at 355, 1-3 at 395, 0 at (65, 435).
digit_at() {
  case $1 in
  0) echo "65 435" ;; 1) echo "65 395" ;; 2) echo "125 395" ;; 3) echo "185 395" ;;
  4) echo "65 355" ;; 5) echo "125 355" ;; 6) echo "185 355" ;; 7) echo "65 315" ;;
  8) echo "125 315" ;; 9) echo "185 315" ;;
  esac
}
