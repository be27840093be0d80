// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/problem_records.h"

#include <QList>
#include <QString>

// What a child finds hard: the kinds of time asked, and the classic mistakes.
enum class MissedKind {
    OnTheHour,   // 3:00
    HalfPast,    // 3:30
    FiveMinutes, // 3:25, on a five-minute mark other than those two
    OneMinute,   // 3:27
    NearTwelve,  // 11:xx and 12:xx, where the hour carries over 12
    // Mistakes, found in the wrong answers themselves (with hints on or off).
    HandsSwapped,    // the hands taken the wrong way round
    NotYetNextHour,  // the hour read as the next one before the hour hand is there
    MinuteNumeral,   // the number under the minute hand read as the minutes
    BetweenNumerals, // the hour hand put on the number, not on its way to the next
};

// For one kind: the problems it applies to, and those of them not answered
// right at the first try. A mistake applies to every problem, and counts the
// problems where it was made at least once.
struct MissedCount {
    MissedKind kind = MissedKind::OnTheHour;
    int asked = 0;
    int missed = 0;

    friend bool operator==(const MissedCount &, const MissedCount &) = default;
};

// The kinds of time that were asked and the mistakes that were made in reading
// the time and setting the hands (時間の計算's rows are left out), the most
// missed first: by the share of its problems missed, then by how many, then in
// the order above. Kinds of time never asked and mistakes never made are left out.
QList<MissedCount> missedTimes(const QList<ProblemRecord> &records);

// 「ちょうど（3:00）」 and the like, for the 記録 tab.
QString missedKindText(MissedKind kind);
