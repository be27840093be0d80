// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The computer's clock as a test sets it, for the clock that runs by itself:
// its date and time, and the milliseconds that never go back (which stand
// still while the computer sleeps).
#include "clock/clock_runner.h"

#include <QDateTime>

struct FakeComputer {
    QDateTime wall{QDate(2024, 4, 8), QTime(10, 23, 45)};
    qint64 steady = 0;

    ClockRunner::Sources sources() {
        return {[this] { return wall; }, [this] { return steady; }};
    }
    // Awake: both clocks go on.
    void wait(qint64 ms) {
        wall = wall.addMSecs(ms);
        steady += ms;
    }
    // Asleep, or its clock set: only the date and time move.
    void sleep(qint64 ms) { wall = wall.addMSecs(ms); }
};
