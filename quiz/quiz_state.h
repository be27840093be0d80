// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/hints.h"
#include "quiz/problem.h"
#include "quiz/results_log.h"
#include "quiz/run_records.h"
#include "quiz/setting_hands.h"

#include <QDateTime>
#include <QLocale>

#include <cstdint>
#include <functional>

// What the quiz's timer is doing, kept as the timer's Tag.
enum QuizStep : int {
    kQuizIdle = 0,     // nothing pending: the timer is off at 5 ms
    kHandsRunning = 2, // the hands run to a problem's target, one step a tick
    kRightShown = 3,   // a right answer's circle shows
    kWrongShown = 4,   // a wrong answer's tick shows
    kTryAgain = 5,     // "ちがいます" shows before "もう一度"
    kRunFinished = 6,  // a counted run has reached its number
    kScoreShown = 7,   // the run's score shows
};

// What the quiz keeps beside the window's own fields. The typed answer and the
// hands' pending steps live here, not in the fields a hand drag or the elapsed
// counter also write, so neither can change them.
struct QuizState {
    // Where the quiz takes its seeds, the time of a record and the form of that
    // time from; a test fixes them.
    std::function<std::uint32_t()> seed = clockSeed;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QLocale locale = QLocale::system();

    // A problem is set and not yet answered right.
    bool open = false;
    // Steps the hands still have to run, signed (negative: backward).
    std::int32_t pendingHours = 0;
    std::int32_t pendingMinutes = 0;
    // The answer typed so far.
    std::int32_t hour = 0;
    std::int32_t minutes = 0;
    // The task of the run's problems, and the time a setting problem asks for.
    QuizTask task = QuizTask::Reading;
    ClockTime target;
    // The hint of the last wrong answer, for its wait; empty when there is none.
    Hint hint;
    // The hints the run has shown, by kind, for its record.
    HintCounts hintsShown{};

    ResultsLog log;
    // The teacher's records, one row a run beside the log's record.
    ResultsLog records{QString::fromLatin1(kRunRecordsName), runRecordsPreamble()};
};
