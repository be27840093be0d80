// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/readout_text.h"

#include <cstdlib>

ReadoutText readoutText(std::int32_t ji, std::int32_t fun, std::int32_t elapsedMinutes,
                        std::int32_t tsize, bool startTimeSet, HalfPast halfPast) {
    const QString hourSign = QStringLiteral("時");
    const QString minuteSign = QStringLiteral("分");
    if (!startTimeSet) {
        if (fun == 30 && halfPast == HalfPast::Han)
            return {QString::number(ji) + hourSign + QStringLiteral("半"), tsize / 6};
        // On the hour the three trailing spaces keep the text as wide as a
        // time with minutes, so the hour does not jump when the minutes go.
        const QString text =
            fun != 0 ? QString::number(ji) + hourSign + QString::number(fun) + minuteSign
                     : QString::number(ji) + hourSign + QStringLiteral("   ");
        return {text, tsize / 6};
    }
    // Elapsed time shows no sign: moved back or forward reads the same.
    const std::int64_t a = std::llabs(static_cast<std::int64_t>(elapsedMinutes));
    const std::int32_t points = tsize / 7;
    if (a < 60)
        return {QString::number(a) + minuteSign, points};
    const QString hours = QString::number(a / 60) + QStringLiteral("時間");
    if (a % 60 != 0)
        return {hours + QString::number(a % 60) + minuteSign, points};
    return {hours, points};
}
