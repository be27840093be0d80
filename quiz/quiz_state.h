#pragma once

#include "quiz/problem.h"
#include "quiz/results_log.h"

#include <QDateTime>
#include <QLocale>

#include <cstdint>
#include <functional>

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

    ResultsLog log;
};
