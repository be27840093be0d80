// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

// The hour typed so far: the whole trail as a decimal number. Nothing typed, a
// character other than "0".."9", or a number beyond 32 bits gives no value.
std::optional<std::int32_t> readHour(QStringView trail);

// The minutes typed so far with one more digit; no value when the result would
// not fit in 32 bits, so that digit is not taken.
std::optional<std::int32_t> appendMinuteDigit(std::int32_t minutes, int digit);

// How an answer is marked: right or wrong, and the mark's Left in layout units.
struct AnswerMark {
    bool right = false;
    std::int32_t leftUnits = 0;
    friend bool operator==(const AnswerMark &, const AnswerMark &) = default;
};

// Judges an hour-only answer (the minute hand on the hour) or an answer with
// minutes against the hands as they stand.
AnswerMark judgeHour(std::int32_t ji, std::int32_t hour);
AnswerMark judgeWithMinutes(std::int32_t ji, std::int32_t fun, std::int32_t hour,
                            std::int32_t minutes);

// The whole-number percentage of right answers, truncated; 0 for a run without
// problems.
std::int32_t quizScore(std::int32_t sei, std::int32_t mon);
