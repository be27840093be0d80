#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What `make run` and `make test` would install, without installing anything:
# the Makefile's set for each command, listed by the install script's dry run
# on a machine that has nothing yet (dpkg-query, apt-get and sudo are stand-ins
# that keep a log). `make run` brings what builds and runs the clock and none
# of the test, fuzz and packaging tools; `make test` brings those besides.
set -euo pipefail
SRC=${QELVO_SOURCE:?the source tree}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stubs="$WORK/bin"
mkdir -p "$stubs"
log="$WORK/calls.log"
: >"$log"
# Installed is every package but those in MISSING ("*" for all of them).
cat >"$stubs/dpkg-query" <<'EOF'
#!/usr/bin/env bash
p=${!#}
if [ "$MISSING" = "*" ] || [[ " $MISSING " == *" $p "* ]]; then
  exit 1
fi
printf 'install ok installed'
EOF
for tool in apt-get sudo; do
  printf '#!/usr/bin/env bash\necho "%s $*" >>"%s"\n' "$tool" "$log" >"$stubs/$tool"
done
chmod +x "$stubs"/*
export PATH="$stubs:$PATH"
script="$SRC/scripts/install-deps.sh"

# The set a make command asks for, as it would run it (not as part of the make
# that may be running these tests).
set_of() {
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n -s -C "$SRC" "$1" BUILD="$WORK/build" FUZZ_BUILD="$WORK/fuzz" 2>/dev/null |
    sed -n 's|^bash scripts/install-deps.sh \([a-z]*\)$|\1|p' | sort -u
}
run_set=$(set_of run)
test_set=$(set_of test)
[ "$run_set" = run ] || fail "make run asks for the set '$run_set'"
[ "$test_set" = test ] || fail "make test asks for the set '$test_set'"

fresh() { MISSING="*" bash "$script" --dry-run "$1"; }
run_list=$(fresh "$run_set")
test_list=$(fresh "$test_set")
[ ! -s "$log" ] || fail "a dry run called: $(cat "$log")"
grep -qv "^install " <<<"$run_list"$'\n'"$test_list" && fail "a fresh machine has: $run_list $test_list"

# What builds and runs the clock, its voice, its font and Qt's Japanese texts.
for p in build-essential cmake qt6-base-dev qt6-qpa-plugins qt6-speech-dev qt6-charts-dev \
  qt6-translations-l10n speech-dispatcher-espeak-ng fonts-ipafont-gothic; do
  grep -qx "install $p" <<<"$run_list" || fail "make run would not install $p"
done
# The tests' tools come with make test only.
for p in clang libclang-rt-14-dev libbenchmark-dev lintian appstream desktop-file-utils clazy \
  clang-tidy clang-format xvfb xdotool imagemagick; do
  grep -qx "install $p" <<<"$run_list" && fail "make run would install $p"
  grep -qx "install $p" <<<"$test_list" || fail "make test would not install $p"
done
missing_in_test=$(comm -23 <(sort <<<"$run_list") <(sort <<<"$test_list"))
[ -z "$missing_in_test" ] || fail "make test would not install: $missing_in_test"

# With everything there the script does nothing.
out=$(MISSING="" bash "$script" test)
[ -z "$out" ] && [ ! -s "$log" ] || fail "with everything there it said '$out' and ran: $(cat "$log")"
listed=$(MISSING="" bash "$script" --dry-run run)
grep -qv '^have ' <<<"$listed" && fail "with everything there the dry run lists: $listed"

# What is missing is installed, and nothing else.
MISSING="lintian clang" bash "$script" test >/dev/null
grep -q 'apt-get install -y --no-install-recommends clang lintian$' "$log" ||
  fail "it ran: $(cat "$log")"

set +e
bash "$script" >/dev/null 2>&1
no_set=$?
bash "$script" --dry-run everything >/dev/null 2>&1
unknown_set=$?
set -e
[ "$no_set" -eq 2 ] && [ "$unknown_set" -eq 2 ] || fail "a missing or unknown set ended with $no_set, $unknown_set"
echo "install split: 1 passed, 0 failed"
