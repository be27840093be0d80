#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a build tree, in a folder of its own, checks
# what it declares it needs and what it holds, and lets lintian judge it down
# to its informational tags (the hardening of the program among them).
set -euo pipefail
build=${1:?the build tree}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || fail "cpack: $(tail -5 "$out/cpack.log")"
deb=$(ls "$out"/qelvo_*.deb)

# A distribution's version: the program's own, then the package's revision.
version=$(dpkg-deb -f "$deb" Version)
[[ "$version" =~ ^[0-9]+(\.[0-9]+)+-[0-9]+$ ]] || fail "version without a Debian revision: $version"
[ "$(basename "$deb")" = "qelvo_${version}_$(dpkg-deb -f "$deb" Architecture).deb" ] ||
  fail "file name $(basename "$deb") for version $version"

# Each package a field names, one a line (an alternative counts as one).
names() { dpkg-deb -f "$deb" "$1" | tr ',' '\n' | sed 's/([^)]*)//g; s/^ *//; s/ *$//' | sed '/^$/d'; }
depends=$(names Depends)
recommends=$(names Recommends)
for need in libqt6widgets6 libqt6charts6 libqt6texttospeech6 qt6-qpa-plugins qt6-translations-l10n \
  'fonts-ipafont-gothic | fonts-noto-cjk'; do
  grep -qxF "$need" <<<"$depends" || fail "the package does not depend on $need: $depends"
done
twice=$(sort <<<"$depends" | uniq -d)
[ -z "$twice" ] || fail "named twice in Depends: $twice"
# The clock speaks only with these, and runs without them.
for speech in qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng; do
  grep -qxF "$speech" <<<"$recommends" || fail "$speech is not recommended: $recommends"
  grep -q "$speech" <<<"$depends" && fail "$speech is in Depends: $depends"
done

files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/qelvo ./usr/share/applications/org.qelvo.Qelvo.desktop \
  ./usr/share/metainfo/org.qelvo.Qelvo.metainfo.xml ./usr/share/man/man1/qelvo.1.gz \
  ./usr/share/man/ja/man1/qelvo.1.gz ./usr/share/doc/qelvo/copyright \
  ./usr/lib/qelvo/modules/libqelvo_speech.so ./usr/lib/qelvo/modules/libqelvo_records.so \
  ./usr/lib/qelvo/modules/libqelvo_workbook.so; do
  grep -q " $f\$" <<<"$files" || fail "the package lacks $f"
done

# The project has no web site yet: no address of one in the package.
dpkg-deb -x "$deb" "$out/root"
dpkg-deb -e "$deb" "$out/control"
# Only the addresses of Debian's, the licence's and the SVG format's own documents.
urls=$(grep -rIhoE 'https?://[^ "<>]+' "$out/root" "$out/control" |
  grep -vE '^https?://www\.(debian|gnu|w3)\.org/' || true)
[ -z "$urls" ] || fail "web addresses the project does not have: $urls"
! dpkg-deb -f "$deb" Homepage | grep -q . || fail "a Homepage: $(dpkg-deb -f "$deb" Homepage)"
grep -q '<url\|<screenshot' "$out/root/usr/share/metainfo/org.qelvo.Qelvo.metainfo.xml" &&
  fail "the metainfo points at a web site"

lintian --display-info --fail-on error,warning,info "$deb" 2> >(grep -v 'root privileges' >&2) ||
  fail "lintian's findings above"
echo "package: 1 passed, 0 failed"
