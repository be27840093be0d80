// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/problem.h"

#include <chrono>
#include <limits>

std::int32_t QuizRandom::Random(std::int32_t n) {
    if (n <= 1)
        return 0;
    // Draws at or above the largest multiple of n below 2^32 are thrown back,
    // so every remainder is equally likely.
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t span = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = range - range % span;
    for (;;) {
        const std::uint64_t v = engine();
        if (v < limit)
            return static_cast<std::int32_t>(v % span);
    }
}

std::uint32_t clockSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) &
                                      std::numeric_limits<std::uint32_t>::max());
}

ProblemOffsets problemOffsets(int type, std::int32_t fun, QuizRandom &random) {
    ProblemOffsets o;
    switch (static_cast<ProblemType>(type)) {
    case ProblemType::FullHour:
        o.hours = random.Random(12) - 5;
        // To the nearer full hour: back at or below half past, forward above it.
        o.minutes = fun <= 30 ? -fun : 60 - fun;
        break;
    case ProblemType::FiveMinutes:
        o.hours = random.Random(12) - 5;
        o.minutes = 5 * random.Random(12) - fun % 5 - 25;
        break;
    case ProblemType::AnyMinute:
        o.hours = random.Random(12) - 5;
        o.minutes = random.Random(60) - 30;
        break;
    }
    return o;
}

namespace {

void hourBack(HandRun &r) {
    r.ji = r.ji == 1 ? 12 : r.ji - 1;
}
void hourForward(HandRun &r) {
    r.ji = r.ji == 12 ? 1 : r.ji + 1;
}

} // namespace

bool stepHandRun(HandRun &run) {
    // Each test sees what the steps before it did, so the last hour step and
    // the first minute step share a tick.
    if (run.hours < 0) {
        hourBack(run);
        ++run.hours;
    }
    if (run.hours > 0) {
        hourForward(run);
        --run.hours;
    }
    if (run.hours == 0 && run.minutes < 0) {
        if (run.fun == 0) {
            run.fun = 59;
            hourBack(run);
        } else {
            --run.fun;
        }
        ++run.minutes;
    }
    if (run.hours == 0 && run.minutes > 0) {
        if (run.fun == 59) {
            run.fun = 0;
            hourForward(run);
        } else {
            ++run.fun;
        }
        --run.minutes;
    }
    return run.hours == 0 && run.minutes == 0;
}
