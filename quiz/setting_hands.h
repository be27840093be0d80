// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/answer.h"
#include "quiz/problem.h"

#include <QString>

#include <cstdint>

// What the quiz asks of the child: to read the time the hands run to, to
// set the hands to a time given in words, or to work out a time or a span
// from the dial (quiz/time_calc.h). The index of the task choice.
enum class QuizTask : int { Reading = 0, SettingHands = 1, Calculation = 2 };

// A time on the 12-hour dial.
struct ClockTime {
    std::int32_t ji = 12; // 1..12
    std::int32_t fun = 0; // 0..59
    friend bool operator==(const ClockTime &, const ClockTime &) = default;
};

// The time `offsets` away from `from`: the one the hands would run to.
ClockTime problemTarget(ClockTime from, ProblemOffsets offsets);

// The offsets of a problem to set the hands to, drawn as problemOffsets draws
// them, again while they would give the time the hands already show: a child
// asked for the time on the dial would have nothing to do but press "できた".
ProblemOffsets settingOffsets(int type, ClockTime shown, QuizRandom &random);

// A time in words as the quiz writes it: "3時15分", on the hour "3時".
QString clockTimeText(ClockTime time);

// The target in words, e.g. "3時15分に あわせましょう", on the hour "3時に あわせましょう".
QString settingPrompt(ClockTime target);

// The hands as set against the target: right only on the very minute. The
// marks sit over the prompt.
AnswerMark judgeSetting(ClockTime set, ClockTime target);
