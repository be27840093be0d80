#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each libFuzzer target for a bounded time, all at once, from the seeds
# that fuzz_corpus writes afresh and the corpus the earlier runs grew in the
# build folder (never committed). Prints executions and corpus size per
# target; an input that breaks a target is kept in the build folder and the
# command that replays it is printed. Seed 0 (the default) takes a new random
# seed each run. Usage: scripts/fuzz.sh <fuzz build dir> <seconds> [seed]
set -euo pipefail
build=$1
seconds=$2
seed=${3:-0}
work="$build/fuzz"
rm -rf "$work/seeds"
mkdir -p "$work/corpus/settings" "$work/corpus/record" "$work/corpus/records_csv" "$work/crashes"
"$build/fuzz_corpus" "$work/seeds"

# run <target> <corpus name> [options]: the options come after the common ones.
run() {
    local target=$1 name=$2
    shift 2
    "$build/$target" -max_total_time="$seconds" -seed="$seed" -print_final_stats=1 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$work/crashes/$target-" "$@" \
        "$work/corpus/$name" "$work/seeds/$name" >"$work/$target.log" 2>&1
}

status=0
run fuzz_settings settings &
settings_pid=$!
run fuzz_record record &
record_pid=$!
# The records files' readers take files of a megabyte, as a class's year of
# runs is. Instrumented for the fuzzer and the sanitizers, a megabyte of
# well-formed rows, each written again and read back, takes about 4 s here
# (and grows with the file: a quarter of it takes a quarter of the time); a
# reading that grew with the square of the file would take minutes, which the
# limit of 30 s still shows as a timeout on a slow machine.
run fuzz_records_csv records_csv -max_len=1048576 -timeout=30 &
csv_pid=$!
wait "$settings_pid" || status=1
wait "$record_pid" || status=1
wait "$csv_pid" || status=1

for pair in fuzz_settings:settings fuzz_record:record fuzz_records_csv:records_csv; do
    target=${pair%%:*}
    name=${pair#*:}
    log="$work/$target.log"
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    files=$(find "$work/corpus/$name" -type f | wc -l)
    bytes=$(du -sb "$work/corpus/$name" | cut -f1)
    seeds=$(find "$work/seeds/$name" -type f | wc -l)
    echo "$target: ${runs:-0} executions in ${seconds} s, corpus $files files ($bytes bytes) from $seeds seeds"
done

if [ "$status" -ne 0 ]; then
    for log in "$work"/fuzz_*.log; do
        grep -E '^broken:|ERROR:|SUMMARY:' "$log" | head -n3 || true
    done
    for crash in "$work"/crashes/*; do
        [ -f "$crash" ] || continue
        target=$(basename "$crash" | sed 's/-\(crash\|leak\|timeout\|oom\)-.*//')
        echo "replay: $build/$target $crash"
    done
    exit 1
fi
