#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a build tree, in a folder of its own, checks
# what it declares it needs, and lets lintian judge it.
set -euo pipefail
build=${1:?the build tree}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || fail "cpack: $(tail -5 "$out/cpack.log")"
deb=$(ls "$out"/qelvo_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 qt6-qpa-plugins fonts-ipafont-gothic qt6-translations-l10n \
  libqt6texttospeech6 qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng; do
  grep -q "$need" <<<"$depends" || fail "the package does not declare $need: $depends"
done
files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/qelvo ./usr/share/applications/org.qelvo.Qelvo.desktop \
  ./usr/share/metainfo/org.qelvo.Qelvo.metainfo.xml; do
  grep -q " $f\$" <<<"$files" || fail "the package lacks $f"
done
lintian --fail-on error "$deb" 2> >(grep -v 'root privileges' >&2) || fail "lintian found errors"
echo "package: 1 passed, 0 failed"
