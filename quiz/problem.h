// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

// The quiz's random source: Random(n) is uniform in 0..n-1. A problem seeds a
// fresh one, so a test that fixes the seed fixes the problem.
class QuizRandom {
public:
    explicit QuizRandom(std::uint32_t seed)
        : engine(seed) {}

    // Uniform in 0..n-1 for n >= 1, without the bias of a plain remainder.
    std::int32_t Random(std::int32_t n);

private:
    std::mt19937 engine;
};

// A seed from the steady clock's finest count, taken anew for every problem.
std::uint32_t clockSeed();

// The problem kinds, by the index of the type choice.
enum class ProblemType : int { FullHour = 0, FiveMinutes = 1, AnyMinute = 2 };

// Steps from the time shown to a problem's target: whole hours, then minutes,
// each signed (negative runs the hands backward).
struct ProblemOffsets {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    friend bool operator==(const ProblemOffsets &, const ProblemOffsets &) = default;
};

// Draws the offsets of a problem of type `type` from the minute `fun` shown now.
// The hour offset is drawn first; a full-hour problem computes its minutes
// without a draw. A type outside 0..2 draws nothing and gives 0 and 0.
ProblemOffsets problemOffsets(int type, std::int32_t fun, QuizRandom &random);

// The hands on their way to a problem's target.
struct HandRun {
    std::int32_t ji = 12; // hour shown, 1..12
    std::int32_t fun = 0; // minute shown, 0..59
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
};

// One tick of the run: one hour step while hour steps are pending, and the first
// minute step in the same tick as the last hour step. True when this tick ends
// the run (nothing pending any more); a run with nothing pending ends at once.
bool stepHandRun(HandRun &run);
