#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Static analysis of the clock's own sources through the compile database of a
# build folder, each source on its own, JOBS at a time: Qt's checks (clazy,
# which also reports clang's own warnings) over the program's sources and the
# tests', and a few bug-finding checks of clang-tidy (.clang-tidy) over the
# program's. Any finding fails the run. Sources the database does not compile
# (the benchmark, the fuzz targets) are named, not analysed.
# Usage: scripts/lint.sh <build dir> [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
jobs=${2:-$(nproc)}
root=$PWD
db="$build/compile_commands.json"

# Qt's checks of levels 0 and 1, but for two that do not fit this program:
# non-pod-global-static is meant for libraries, as clazy's own notes say, and
# the clock is one program whose file-local constant texts are built once
# before main; qstring-ref asks for QString::midRef() and its kin, which Qt 6
# no longer has.
clazy_checks=level0,level1,no-non-pod-global-static,no-qstring-ref

# The project's sources that the database compiles; generated files (moc, rcc)
# are not in git and so drop out.
listed=$(sed -n 's|^  "file": "'"$root"'/\(.*\)"$|\1|p' "$db" | sort -u)
mapfile -t sources < <(comm -12 <(echo "$listed") <(git ls-files '*.cpp' | sort))
skipped=$(comm -13 <(echo "$listed") <(git ls-files '*.cpp' | sort) | tr '\n' ' ')
if [ ${#sources[@]} -eq 0 ]; then
    echo "lint: no project source in $db" >&2
    exit 1
fi
# Findings in headers count where the header is the project's own, never in
# Qt's or in the files moc writes into the build folder.
headers="^$root/($(git ls-files '*.h' | sed 's|/.*||' | sort -u | paste -sd '|'))/"

# The sources include the files moc writes (`#include "x.moc"`); the targets'
# autogen steps write them without compiling anything.
mapfile -t autogen < <(sed -n 's|^  "file": ".*/\([^/]*_autogen\)/mocs_compilation\.cpp"$|\1|p' "$db")
if [ ${#autogen[@]} -gt 0 ]; then
    cmake --build "$build" --target "${autogen[@]}" >/dev/null
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export build headers clazy_checks logs

# One tool on one source; its output is kept in a file of its own, so that
# parallel runs do not mix their lines.
one() {
    local tool=$1 source=$2
    local log="$logs/${source//\//_}.$tool"
    case $tool in
    clazy)
        clazy-standalone -p "$build" --checks="$clazy_checks" --header-filter="$headers" \
            --extra-arg=-Werror "$source" >"$log" 2>&1 ;;
    tidy)
        clang-tidy -p "$build" --quiet --warnings-as-errors='*' --header-filter="$headers" \
            "$source" >"$log" 2>&1 ;;
    esac || { mv "$log" "$log.failed"; return 1; }
}
export -f one

start=$SECONDS
status=0
# The largest sources first, so that no long one is left running alone at the
# end. clang-tidy leaves the tests out: their sources, which take in QtTest and
# the whole window, would double its time, two minutes and more on two cores.
for s in "${sources[@]}"; do
    echo "$(wc -c <"$s") clazy $s"
    [[ $s == tests/* ]] || echo "$(wc -c <"$s") tidy $s"
done | sort -rn | cut -d' ' -f2- | xargs -P "$jobs" -n 2 bash -c 'one "$@"' _ || status=$?

if [ -n "$skipped" ]; then
    echo "lint: not in $db, not analysed: $skipped"
fi
if [ $status -ne 0 ]; then
    # A finding in a header comes from every source that includes it: each is
    # shown once, with its notes. A run that failed without a finding (a
    # crash, a source that does not parse) is shown whole.
    declare -A seen=()
    for f in "$logs"/*.failed; do
        [ -e "$f" ] || continue
        if ! grep -qE ' (error|warning): ' "$f"; then
            cat "$f"
            continue
        fi
        show=0
        while IFS= read -r line; do
            if [[ $line =~ \ (error|warning):\  ]]; then
                show=1
                [ -n "${seen[$line]:-}" ] && show=0
                seen[$line]=1
            elif [[ $line =~ ^[0-9]+\ .*\ generated\.$|^Error\ while\ processing ]]; then
                continue
            fi
            [ $show -eq 1 ] && printf '%s\n' "$line"
        done <"$f"
    done
    findings=$(cat "$logs"/*.failed 2>/dev/null | grep -E '(error|warning):' | sort -u | wc -l)
    echo "lint: $findings findings in ${#sources[@]} sources ($((SECONDS - start)) s)" >&2
    exit 1
fi
echo "lint: no findings in ${#sources[@]} sources ($((SECONDS - start)) s)"
