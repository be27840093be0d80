// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader on arbitrary bytes: it must not crash, and every value it
// gives lies in the range it promises, whatever the file holds. What it gives,
// written and read again, comes back unchanged and without a report.
#include "fuzz_check.h"

#include "manipulation/box_zones.h"
#include "storage/settings_file.h"

#include <QByteArray>
#include <QSize>

#include <algorithm>
#include <cstdint>

namespace {

// The largest widget Qt lays out (QWIDGETSIZE_MAX): sizes and positions stay
// within it, and a quiz panel's 30 units too.
constexpr std::int64_t kLargestWidget = 16777215;

bool within(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return lo <= v && v <= hi;
}

// A box shows a strip of itself on the screen that a move would keep, across
// and down (all of it where it is smaller), so that it can be taken again.
bool onScreen(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
              QSize screen) {
    const std::int64_t across = std::min<std::int64_t>(kReachableStrip, width);
    const std::int64_t down = std::min<std::int64_t>(kReachableStrip, height);
    return left + width >= across && top + height >= down && left <= screen.width() - across &&
           top <= screen.height() - down;
}

void checkRanges(const SettingsValues &v, QSize screen) {
    FUZZ_CHECK(within(v.ji, 1, 12), "ji %d", v.ji);
    FUZZ_CHECK(within(v.fun, 0, 59), "fun %d", v.fun);
    FUZZ_CHECK(within(v.dialLeft, -kLargestWidget, kLargestWidget), "dial left %d", v.dialLeft);
    FUZZ_CHECK(within(v.tsize, kMinTsize, kLargestWidget), "tsize %d", v.tsize);
    FUZZ_CHECK(within(v.readoutLeft, -kLargestWidget, kLargestWidget), "readout left %d",
               v.readoutLeft);
    FUZZ_CHECK(within(v.readoutTop, -kLargestWidget, kLargestWidget), "readout top %d",
               v.readoutTop);
    FUZZ_CHECK(within(v.minuteNumbers, 0, 2), "minute numbers %d", v.minuteNumbers);
    FUZZ_CHECK(within(v.hourColour, 0, 0xFFFFFF), "hour colour %d", v.hourColour);
    FUZZ_CHECK(within(v.minuteColour, 0, 0xFFFFFF), "minute colour %d", v.minuteColour);
    FUZZ_CHECK(within(v.msize, kMinMsize, kLargestWidget / 30), "msize %d", v.msize);
    FUZZ_CHECK(within(v.quizLeft, -kLargestWidget, kLargestWidget), "quiz left %d", v.quizLeft);
    FUZZ_CHECK(within(v.quizTop, -kLargestWidget, kLargestWidget), "quiz top %d", v.quizTop);
    FUZZ_CHECK(within(v.problemTimes, 0, 2), "problem times %d", v.problemTimes);
    FUZZ_CHECK(!v.problemCount.contains(u'\n'), "a line break in the problem count");
    FUZZ_CHECK(within(v.mode, 0, 2), "mode %d", v.mode);
    FUZZ_CHECK(within(v.buttonCorner, 0, 1), "button corner %d", v.buttonCorner);
    FUZZ_CHECK(within(v.quizTask, 0, 2), "quiz task %d", v.quizTask);
    // The name is what its one-line field can hold: the field and the file agree.
    FUZZ_CHECK(oneLineText(v.childName) == v.childName, "a line break or leading mark in the name");
    FUZZ_CHECK(onScreen(v.readoutLeft, v.readoutTop, v.tsize, v.tsize / 4, screen),
               "readout box at %d, %d off a %d x %d screen", v.readoutLeft, v.readoutTop,
               screen.width(), screen.height());
    FUZZ_CHECK(onScreen(v.quizLeft, v.quizTop, 21 * std::int64_t{v.msize},
                        30 * std::int64_t{v.msize}, screen),
               "quiz panel at %d, %d off a %d x %d screen", v.quizLeft, v.quizTop, screen.width(),
               screen.height());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const QSize screen : {QSize(1920, 1080), QSize(1366, 768), QSize(768, 1024)}) {
        const SettingsParse read = parseSettings(bytes, screen);
        checkRanges(read.values, screen);
        for (const SettingsReport &r : read.reports)
            FUZZ_CHECK(within(r.line, 0, kSettingsLineRows), "a report on line %d", r.line);

        // The writer drops line breaks inside the problem count, so that no
        // line shifts, and then the byte-order marks that lead it, which the
        // reader would drop; everything else comes back as it was.
        SettingsValues expected = read.values;
        expected.problemCount.remove(u'\r');
        while (expected.problemCount.startsWith(QChar(0xFEFF)))
            expected.problemCount.remove(0, 1);
        const SettingsParse again = parseSettings(formatSettings(read.values), screen);
        FUZZ_CHECK(again.values == expected, "what was read does not read back the same");
        FUZZ_CHECK(again.reports.isEmpty(), "the written file gets %d reports",
                   static_cast<int>(again.reports.size()));
    }
    return 0;
}
