// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "elapsed/elapsed_sector.h"
#include "quiz/answer.h"
#include "quiz/hints.h"
#include "quiz/problem.h"
#include "quiz/setting_hands.h"

#include <QString>

#include <cstdint>

// 時間の計算: working out a time or a span from the dial, as the second
// grade learns it.
enum class CalcKind : int {
    After = 0, // 「3時20分から 40分 たつと なんじなんぷん？」: the time a span later
    Span = 1, // 「9時40分から 10時20分まで なんぷん？」: the span between two times
    Before = 2, // 「10時の 30分 まえは？」: the time a span earlier
};
inline constexpr int kCalcKindCount = 3;

// The longest span asked: three hours. A second grader counts spans of
// minutes and of an hour or two; longer ones are the third grade's.
inline constexpr std::int32_t kMaxCalcSpan = 180;

// One problem: the time it gives, and the span from it (After, Span) or to
// it (Before).
//
// Both ends of the span lie on one round of the dial from 1時 to 12時: the
// earlier is 1時 or later, the later 12時 or earlier. So the hour hand never
// passes 12 between them, no end reads 12時5分 (which 午前・午後 would call
// 0時5分), and the dial alone tells the whole problem.
struct CalcProblem {
    CalcKind kind = CalcKind::After;
    ClockTime from;           // the time the problem gives
    std::int32_t minutes = 0; // the span, 1..kMaxCalcSpan
    friend bool operator==(const CalcProblem &, const CalcProblem &) = default;
};

// Minutes from 12 o'clock, 0..719, of a time on the dial; and back, 720 being
// 12時 again.
std::int32_t dialMinutes(ClockTime t);
ClockTime timeAtDialMinutes(std::int32_t minutes);

// The problem's earlier and later time.
ClockTime calcEarlier(const CalcProblem &p);
ClockTime calcLater(const CalcProblem &p);
// The time to answer (After, Before). A Span's answer is its minutes.
ClockTime calcAnswerTime(const CalcProblem &p);
// Where the hands show the problem: at the time given (After, Before), or at
// the span's end (Span).
ClockTime calcHandsTime(const CalcProblem &p);
// The quiz's start marker lies at the time given; a Span's minutes are
// shaded from its start, as the elapsed time shades them.
ClockTime calcMarkerTime(const CalcProblem &p);
ElapsedSector calcSector(const CalcProblem &p);

// Whether `p` keeps the rule above and its minutes are whole steps of the
// problem times of `type` (an hour, five minutes, one minute; a type outside
// the choice, any minute).
bool calcProblemFits(const CalcProblem &p, int type);

// Draws a problem for the problem times `type`: the kind, then the span (whole
// steps of the type, up to kMaxCalcSpan), then its earlier time among all those
// the rule leaves, each equally likely.
CalcProblem drawCalcProblem(int type, QuizRandom &random);

// The hands' run from `shown` to `to`, the shorter way round as a problem's
// run goes: whole hours -5..6, then minutes -30..29.
ProblemOffsets handOffsets(ClockTime shown, ClockTime to);

// A span in words: "40分", "1時間", "1時間20分"; 0 is "0分".
QString spanText(std::int32_t minutes);
// The question, e.g. 「3時20分から 40分 たつと なんじなんぷん？」.
QString calcQuestion(const CalcProblem &p);
// The same in kana, for the speaking clock.
QString calcQuestionReading(const CalcProblem &p);

// Marks an answer of `hour` and `minutes`: a time (After, Before) as the
// reading task marks one, judged at "時" when the answer is on the hour; a
// span (`hour` hours and `minutes` minutes, "100分" as right as
// "1時間40分"), judged at "時間" when the span is whole hours. `withMinutes`:
// the answer was closed by "分".
AnswerMark judgeCalc(const CalcProblem &p, std::int32_t hour, std::int32_t minutes,
                     bool withMinutes);
// Whether the answer given with "時" (a time) or "時間" (a span) is whole:
// the right answer has no minutes.
bool calcAnswerOnTheHour(const CalcProblem &p);

// The hint for a wrong answer, or none:
// - After, the minutes right and the hour not carried where they pass the hour;
// - Before, the minutes right and the hour not taken back where they go back past it;
// - After or Before, the span counted the wrong way (back instead of on);
// - Span, the minutes between the two times' minutes taken where the span
//   passes an hour: the minutes to that hour, told.
Hint calcHint(const CalcProblem &p, std::int32_t hour, std::int32_t minutes);
