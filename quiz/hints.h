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
};
inline constexpr int kHintKindCount = 4;
// How many hints of each kind a run showed, by HintKind.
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
