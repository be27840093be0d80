// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/answer.h"

#include <limits>

// Turns typed digits into numbers, marks an answer against the hands and works out a run's score,
// without keeping any state. Sums that could pass 32 bits are done in 64.
std::optional<std::int32_t> readHour(QStringView trail) {
    if (trail.isEmpty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const QChar c : trail) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Checked at each digit, so even a very long trail cannot overflow the 64-bit value.
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> appendMinuteDigit(std::int32_t minutes, int digit) {
    const std::int64_t value = std::int64_t{minutes} * 10 + digit;
    // From 214748364, a 7 just fits and an 8 does not.
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

AnswerMark judgeHour(std::int32_t ji, std::int32_t hour) {
    return ji == hour ? AnswerMark{true, 2} : AnswerMark{false, 4};
}

AnswerMark judgeWithMinutes(std::int32_t ji, std::int32_t fun, std::int32_t hour,
                            std::int32_t minutes) {
    return ji == hour && fun == minutes ? AnswerMark{true, 4} : AnswerMark{false, 6};
}

std::int32_t quizScore(std::int32_t sei, std::int32_t mon) {
    if (mon <= 0)
        return 0;
    // 2 right of 3 gives 200 / 3 = 66.
    return static_cast<std::int32_t>(std::int64_t{sei} * 100 / mon);
}
