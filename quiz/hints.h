// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/setting_hands.h"

#include <QString>

#include <cstdint>

// Hints that name a classic mistake. Each gives the hint's one line, or an
// empty text when the wrong answer is none of the mistakes it knows.

// Reading the hands at `shown` as `hour`, and as `minutes` when the minute hand
// is off the hour (on the hour the answer has no minutes, and they are not looked at):
// - the hour read as the next hour while the hour hand is not yet there;
// - the number under the minute hand read as the minutes;
// - the hands read the wrong way round (on the hour: the minute hand's 12 read
//   as the hour).
QString readingHint(ClockTime shown, std::int32_t hour, std::int32_t minutes);

// Setting the hands to `target` and leaving them at `set`:
// - the hands set the wrong way round;
// - the hour hand put on the target hour's number, without the way it goes on
//   toward the next one as the minutes pass.
QString settingHint(ClockTime set, ClockTime target);
