// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/setting_hands.h"

ClockTime problemTarget(ClockTime from, ProblemOffsets offsets) {
    constexpr std::int32_t kDial = 12 * 60;
    const std::int32_t minutes =
        (from.ji % 12) * 60 + from.fun + 60 * offsets.hours + offsets.minutes;
    const std::int32_t onDial = (minutes % kDial + kDial) % kDial;
    const std::int32_t hour = onDial / 60;
    return {hour == 0 ? 12 : hour, onDial % 60};
}

ProblemOffsets settingOffsets(int type, ClockTime shown, QuizRandom &random) {
    // A type outside the choice draws nothing and has no other target to give.
    if (type < int(ProblemType::FullHour) || type > int(ProblemType::AnyMinute))
        return problemOffsets(type, shown.fun, random);
    // Every kind draws another time with a chance of at least 11 in 12, so
    // this ends after a draw or two.
    for (;;) {
        const ProblemOffsets o = problemOffsets(type, shown.fun, random);
        if (problemTarget(shown, o) != shown)
            return o;
    }
}

QString clockTimeText(ClockTime time) {
    QString text = QString::number(time.ji) + QStringLiteral("時");
    if (time.fun != 0)
        text += QString::number(time.fun) + QStringLiteral("分");
    return text;
}

QString settingPrompt(ClockTime target) {
    return clockTimeText(target) + QStringLiteral("に あわせましょう");
}

AnswerMark judgeSetting(ClockTime set, ClockTime target) {
    return set == target ? AnswerMark{true, 6} : AnswerMark{false, 8};
}
