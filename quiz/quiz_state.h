// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/hints.h"
#include "quiz/problem.h"
#include "quiz/problem_records.h"
#include "quiz/results_log.h"
#include "quiz/run_records.h"
#include "quiz/setting_hands.h"
#include "quiz/time_calc.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// What the quiz keeps of a run and of its problem. The typed answer and the
// hands' pending steps live here, not in the fields a hand drag or the elapsed
// counter also write, so neither can change them.
struct QuizState {
    // Where the quiz takes its seeds, the time of a record and the form of that
    // time from; a test fixes them.
    std::function<std::uint32_t()> seed = clockSeed;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QLocale locale = QLocale::system();

    // The run so far: problems set, those answered right at the first try, and
    // whether the current problem still earns its point.
    std::int32_t problemsSet = 0;
    std::int32_t rightAtFirstTry = 0;
    bool earnsPoint = false;

    // A problem is set and not yet answered right.
    bool open = false;
    // Steps the hands still have to run, signed (negative: backward).
    std::int32_t pendingHours = 0;
    std::int32_t pendingMinutes = 0;
    // The answer line as typed so far ("3時1"), and the hour and minutes read
    // from it.
    QString typed;
    std::int32_t hour = 0;
    std::int32_t minutes = 0;
    // The task of the run's problems, and the time a setting problem asks for.
    QuizTask task = QuizTask::Reading;
    ClockTime target;
    // The problem of 時間の計算 under way, its answer worked out from it
    // rather than read from the hands; none for the other tasks.
    std::optional<CalcProblem> calc;
    // The hint of the last wrong answer, for its wait; empty when there is none.
    Hint hint;
    // The hints the run has shown, by kind, for its record.
    HintCounts hintsShown{};

    // The time the last problem asked for, none before the first: the next
    // one is another.
    std::optional<ClockTime> lastProblemTime;
    // The problem under way, for its row once it is answered right, and when
    // it was set.
    ProblemRecord problem;
    QDateTime problemSetAt;

    ResultsLog log;
    // The teacher's records, one row a run beside the log's record.
    ResultsLog records{QString::fromLatin1(kRunRecordsName), runRecordsPreamble()};
    // One row a problem.
    ResultsLog problems{QString::fromLatin1(kProblemRecordsName), problemRecordsPreamble()};
};
