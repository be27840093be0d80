#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing the clock
# need. Does nothing when they are all present.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  libbenchmark-dev
  # Qt's own texts (colour dialog, message boxes) in Japanese
  qt6-translations-l10n
  # the fuzz targets: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # the speaking clock: Qt's text-to-speech (its CMake package needs the
  # declarative one) with the speech-dispatcher engine, which reads Japanese
  # kana through espeak-ng
  qt6-speech-dev qt6-declarative-dev libqt6texttospeech6 qt6-speech-speechd-plugin
  speech-dispatcher speech-dispatcher-espeak-ng
  # the teacher's records: the chart of scores over time
  qt6-charts-dev libqt6charts6
  # a Japanese face for every text on the screen
  fonts-ipafont-gothic fontconfig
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

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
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
