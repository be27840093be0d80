#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of one set, and does nothing when they are all
# present:
#   run   what `make run` needs to build the clock and run it
#   test  that and the tools of `make test` and the other targets: the fuzz
#         targets' compiler, the package's checks, the static analysis, the
#         formatting, the benchmarks and the end-to-end tests' X server
# With --dry-run it installs nothing: it lists each package of the set, as
# "install NAME" when it is missing and "have NAME" when it is there.
# Usage: scripts/install-deps.sh [--dry-run] run|test
set -euo pipefail

usage() {
  echo "usage: $0 [--dry-run] run|test" >&2
  exit 2
}

dry_run=false
set_name=
for arg in "$@"; do
  case $arg in
  --dry-run) dry_run=true ;;
  run | test) [ -z "$set_name" ] || usage; set_name=$arg ;;
  *) usage ;;
  esac
done
[ -n "$set_name" ] || usage

run_packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  # the X11 platform plugin the window opens with
  qt6-qpa-plugins
  # Qt's own texts (colour dialog, message boxes) in Japanese
  qt6-translations-l10n
  # the speaking clock: Qt's text-to-speech (its CMake package needs the
  # declarative one) with the speech-dispatcher engine, which reads Japanese
  # kana through espeak-ng
  qt6-speech-dev qt6-declarative-dev libqt6texttospeech6 qt6-speech-speechd-plugin
  speech-dispatcher speech-dispatcher-espeak-ng
  # the teacher's records: the chart of scores over time
  qt6-charts-dev libqt6charts6
  # Tlog.xlsx, the records as a spreadsheet file, and the test that reads it
  # back with a library of its own
  libxlsxwriter-dev python3-openpyxl
  # a Japanese face for every text on the screen; fontconfig's own header, for
  # starting it early at start-up
  fonts-ipafont-gothic fontconfig libfontconfig-dev
)

test_packages=(
  # the benchmarks
  libbenchmark-dev
  # the fuzz targets: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # the Debian package and the checks of the menu entry and its metadata
  dpkg-dev fakeroot file lintian appstream desktop-file-utils
  # `make lint`: Qt's own checks (clazy) and a few of clang-tidy's, over the
  # compile database of the ordinary build
  clazy clang-tidy
  # formatting and the end-to-end tests in a real X server
  clang-format xvfb xdotool x11-utils x11-apps imagemagick
  # the worksheet tests: the PDF rendered (pdftoppm) and its text read (pdftotext)
  poppler-utils
)

packages=("${run_packages[@]}")
if [ "$set_name" = test ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    $dry_run && echo "have $p"
  else
    $dry_run && echo "install $p"
    missing+=("$p")
  fi
done

if $dry_run || [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
