// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/setting_hands.h"

#include <QString>

#include <array>
#include <cstdint>

// The mistakes a hint can name, each counted in the records of a run.
enum class HintKind : int {
    None = -1,
    NotYetNextHour = 0, // the hour read as the next one while the hour hand is not yet there
    MinuteNumeral,      // the number under the minute hand read as the minutes
    Swapped,            // the hands taken the wrong way round
    BetweenNumerals,    // the hour hand put on the number, not on its way to the next
    // 時間の計算's (quiz/time_calc.h):
    NotCarried,   // the minutes passed the hour and the hour did not go on
    NotTakenBack, // the minutes went back past the hour and the hour stayed
    WrongWay,     // the span counted back instead of on, or on instead of back
    ToTheHour,    // a span across an hour taken as the two minutes' difference
};
// The kinds that Tlog.csv counts, each in a column of its own: those of
// reading the time and setting the hands. A column more would make every row
// an older version wrote, and every row written for it, one it cannot read, so
// 時間の計算's hints are told in the problems' rows alone.
inline constexpr int kHintKindCount = 4;
inline constexpr int kAllHintKindCount = 8;
// How many hints of each kind a run showed, by HintKind, of those Tlog.csv counts.
using HintCounts = std::array<std::int32_t, kHintKindCount>;

struct Hint {
    HintKind kind = HintKind::None;
    QString text;

    bool isEmpty() const { return kind == HintKind::None; }
};

// Hints that name a classic mistake. Each gives the hint's kind and one line,
// or no hint when the wrong answer is none of the mistakes it knows.

// Reading the hands at `shown` as `hour`, and as `minutes` when the minute hand
// is off the hour (on the hour the answer has no minutes, and they are not looked at):
// - the hour read as the next hour while the hour hand is not yet there;
// - the number under the minute hand read as the minutes;
// - the hands read the wrong way round (on the hour: the minute hand's 12 read
//   as the hour), told only where the hands stand at least 30 degrees apart.
Hint readingHint(ClockTime shown, std::int32_t hour, std::int32_t minutes);

// Setting the hands to `target` and leaving them at `set`:
// - the hands set the wrong way round, told only where the target's hands
//   stand at least 30 degrees apart;
// - the long hand put on the number of the minutes asked for (4 for 4分,
//   which is 20分), the hour right;
// - the hour hand put on the target hour's number, without the way it goes on
//   toward the next one as the minutes pass.
Hint settingHint(ClockTime set, ClockTime target);
