// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/problem.h"
#include "quiz/problem_records.h"
#include "quiz/setting_hands.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// 「にがてを くりかえす」: the quiz draws more often the kinds of time the child
// at the screen missed in their last problems of the task.
//
// A kind of time is what the chosen problem times vary in: for 正時 the hour
// (3:00 and 3:00 again, whatever the run it was asked in), for ５分きざみ and
// １分きざみ the minute (3:45 and 10:45 are one kind; the hour stays uniform).
// A problem is missed when it was not answered right at the first try.

// How many of the child's newest problems of a task count.
inline constexpr int kRepeatMissedProblems = 30;
// A kind of time weighs one, and one more for each time it was missed, up to
// this many more: no time is ever drawn more than four times as often as a
// time never missed, so that a child still meets every other time.
inline constexpr int kMostMissedWeight = 3;

// A child's newest problems of each task, the newest last, at most
// kRepeatMissedProblems of each.
struct MissedHistory {
    QString name;
    QList<ProblemRecord> reading;
    QList<ProblemRecord> settingHands;

    friend bool operator==(const MissedHistory &, const MissedHistory &) = default;
};

// The history of the child `name` (as the records write it, without blanks
// around it) from `records` in order of time.
MissedHistory missedHistory(const QList<ProblemRecord> &records, const QString &name);

// Adds a problem just answered, of the history's child, dropping the oldest of
// its task beyond the count.
void addToHistory(MissedHistory &history, const ProblemRecord &problem);

// The problems of `task` in `history`; none for a task the rule leaves alone.
QList<ProblemRecord> historyOf(const MissedHistory &history, QuizTask task);

// Every problems file there is (a class folder's computers too), read for the
// child `name`. A file that cannot be read gives no history at all, so that
// the quiz draws as it would without the option.
MissedHistory readMissedHistory(const QString &name);

// The misses of each kind of time among `problems`: by the hour for the
// problems on the hour, by the minute for all of them.
struct MissCounts {
    std::array<std::int32_t, 12> hours{};   // index: the hour - 1, only problems at :00
    std::array<std::int32_t, 60> minutes{}; // index: the minute
};
MissCounts missCounts(const QList<ProblemRecord> &problems);

// The weight of the time `time` among the problem times `type` (ProblemType):
// 1 plus its kind's misses, at most 1 + kMostMissedWeight.
std::int32_t missedWeight(int type, ClockTime time, const MissCounts &misses);

// The offsets of the next problem of `task` and `type` from the hands at
// `shown`, as problemOffsets (reading) and settingOffsets (setting the hands)
// lay them out, drawn by the weights of their targets. Neither the time shown
// nor `previous`, the last problem's time, is drawn again. While no target of
// the choice weighs more than another (no misses among them, or no records),
// and for a type outside the choice, it is the plain draw itself, from the
// same random numbers.
ProblemOffsets repeatMissedOffsets(QuizTask task, int type, ClockTime shown,
                                   std::optional<ClockTime> previous, const MissCounts &misses,
                                   QuizRandom &random);
