// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/reading.h"

#include <QList>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

// The teacher's options for what the readout box says beyond the time itself.
struct ReadoutOptions {
    bool readings = false;  // the reading in hiragana on a second line
    bool halfOfDay = false; // 午前 or 午後 before the time of day, 12 read as 0
    bool afternoon = false; // which of the two the clock is in
    bool covered = false;   // "？" in place of the answer, until the box is tapped
    bool han = false;       // half past as 3時半 and さんじはん
};

inline HalfPast halfPastOf(const ReadoutOptions &options) {
    return options.han ? HalfPast::Han : HalfPast::Minutes;
}

// What the box says: the time line, and the reading under it when there is one.
struct ReadoutContent {
    QString text;
    std::int32_t points = 0; // the time line's size by the box's own rule
    QString reading;         // empty: the time line alone
    // The plain rule centres its text at its own size even when wider than the
    // box; anything added to it is sized to stay inside the box.
    bool fitted = false;
    friend bool operator==(const ReadoutContent &, const ReadoutContent &) = default;
};

// With every option off this is the box's plain rule (readoutText) unchanged;
// はん alone is the plain rule too, which says 3時半 itself.
// With 午前・午後 the 12 o'clock hour reads 0: 午後0時30分 is half past noon.
// The elapsed text has no 午前 or 午後.
ReadoutContent readoutContent(std::int32_t ji, std::int32_t fun, std::int32_t elapsedMinutes,
                              std::int32_t tsize, bool startTimeSet, const ReadoutOptions &options);

// What the speaking clock says for the box: the reading of the time shown,
// whether or not the box shows it, with ごぜん or ごご when 午前・午後 is on
// (noon then is ごご れいじ).
QString readoutSpoken(std::int32_t ji, std::int32_t fun, std::int32_t elapsedMinutes,
                      bool startTimeSet, const ReadoutOptions &options);

// Text measured in the box's face at a size in points.
struct TextMeasure {
    std::function<int(const QString &, int points)> width;
    std::function<int(int points)> height;
};

struct ReadoutLine {
    QString text;
    int points = 0;
    int x = 0; // the text's top-left corner in the box
    int y = 0;
    friend bool operator==(const ReadoutLine &, const ReadoutLine &) = default;
};

// Where the lines go in a box of `box`. A plain line keeps the rule: its own
// size, centred by its width and the font's height, cut equally on both sides
// when wider than the box. A fitted line, and the two lines of a reading, take
// the largest sizes (up to the rule's, the reading up to half of it) at which
// they lie wholly inside the box, and stand centred together.
QList<ReadoutLine> layoutReadout(const ReadoutContent &content, QSize box,
                                 const TextMeasure &measure);
