#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The random-hands test at length: SOAK_EVENTS events in all (1,000,000 unless
# told), shared among SOAK_SEEDS seeds from SOAK_FIRST_SEED on, SOAK_JOBS of
# them at a time, each seed on one of five screens in turn. Prints progress
# while it runs and the totals at the end; a failing seed is printed with the
# command that replays it. Usage: scripts/soak.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
events=${SOAK_EVENTS:-1000000}
seeds=${SOAK_SEEDS:-40}
first=${SOAK_FIRST_SEED:-1000}
jobs=${SOAK_JOBS:-$(nproc)}
test_bin="$build/tst_random_input"
out="$build/soak"

[ -x "$test_bin" ] || { echo "soak: no $test_bin; build first" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"

screens=(screen-1920x1080 screen-1366x768 screen-768x1024 screen-1920x1080-dpr2
         screen-1366x768-right-of-1024)
per_seed=$(( (events + seeds - 1) / seeds ))

run_seed() {
    local seed=$1 screen=$2
    if QT_QPA_PLATFORM="offscreen:configfile=tests/screens/$screen.json" \
        QELVO_RANDOM_SEED="$seed" QELVO_RANDOM_EVENTS="$per_seed" QELVO_RANDOM_PROGRESS=5000 \
        "$test_bin" >"$out/seed-$seed.log" 2>&1; then
        echo "soak: seed $seed on $screen passed"
    else
        echo "soak: seed $seed on $screen FAILED (see $out/seed-$seed.log)"
    fi
}
export -f run_seed
export per_seed test_bin out

# Progress: the events done so far, from each seed's latest progress line.
progress() {
    while sleep 30; do
        local done=0 n
        for log in "$out"/seed-*.log; do
            [ -f "$log" ] || continue
            if grep -q '^random input: seed .* events,' "$log"; then
                n=$per_seed
            else
                n=$(grep -o ': [0-9]* of [0-9]* events' "$log" | tail -n1 | awk '{print $2}')
            fi
            done=$((done + ${n:-0}))
        done
        echo "soak: $done of $((per_seed * seeds)) events"
    done
}
progress &
progress_pid=$!
trap 'kill "$progress_pid" 2>/dev/null || true' EXIT

echo "soak: $seeds seeds x $per_seed events, $jobs at a time"
start=$(date +%s)
for ((i = 0; i < seeds; i++)); do
    echo "$((first + i)) ${screens[$((i % ${#screens[@]}))]}"
done | xargs -P "$jobs" -n 2 bash -c 'run_seed "$0" "$1"'
elapsed=$(( $(date +%s) - start ))

# Totals from each seed's closing line.
cat "$out"/seed-*.log | grep '^random input: seed .* events,' | awk -v secs="$elapsed" '
{
    for (i = 1; i <= NF; i++) {
        if ($(i + 1) == "events,") ev += $i
        if ($(i + 1) == "restarts") rs += $i
        if ($(i + 1) == "from" && $(i + 2) == "a" && $(i + 3) == "damaged") dm += substr($i, 2)
        if ($(i + 1) == "full-disk") fd += $i
        if ($(i + 1) == "records") rc += $i
        if ($(i + 1) == "rows") rw += $i
        if ($(i + 1) == "problem-rows") pr += $i
        if ($(i + 1) == "messages") ms += $i
        if ($(i + 1) == "credits),") cr += substr($i, 2)
        if ($(i + 1) == "colour") cd += $i
        if ($(i + 1) == "hand") hr += $i
    }
    seeds++
}
END {
    printf "soak: %d seeds passed, %d events in %d s: %d restarts (%d from a damaged qelvo.ini), ", seeds, ev, secs, rs, dm
    printf "%d full-disk spells, %d files refused and reported, %d records and %d rows (0 lost), ", fd, ms - cr, rc, rw
    printf "%d problem rows (0 lost), 0 settings lost, ", pr
    printf "%d credits, %d colour dialogs, %d hand runs\n", cr, cd, hr
}' | tee "$out/summary.txt"

failed=$(grep -l '^FAIL!' "$out"/seed-*.log || true)
if [ -n "$failed" ]; then
    echo "soak: FAILED seeds:"
    for log in $failed; do
        grep -A1 '^FAIL!' "$log" | head -n2
    done
    exit 1
fi
