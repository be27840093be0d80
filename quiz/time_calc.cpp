// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/time_calc.h"

#include "clock/reading.h"

namespace {

// Turns clock arithmetic into quiz problems for a 12-hour dial: draws them, puts them into words,
// marks what the child types and picks a hint. A problem stores the time it gives, its kind and
// its span; earlierMinutes turns these into minutes from 12 o'clock, and calcEarlier and calcLater
// build both ends from that, so marking, wording and hints share one calculation. Nothing is kept
// between calls: a drawn problem travels through the functions as a value.
constexpr std::int32_t kRound = 12 * 60;
// The earliest and latest minutes from 12 o'clock a problem's times take.
constexpr std::int32_t kEarliest = 60;
constexpr std::int32_t kLatest = kRound;

// The step of the problem times of `type`, in minutes.
std::int32_t stepOf(int type) {
    switch (type) {
    case int(ProblemType::FullHour):
        return 60;
    case int(ProblemType::FiveMinutes):
        return 5;
    default:
        return 1;
    }
}

// The result is left unwrapped so that calcProblemFits can see a span leaving the round: 1時 with
// 90 minutes before it gives -30, below kEarliest, where a wrapped 690 would pass for 11時30分. For
// After and Span a start at 12時 counts as 0, so it is refused as well.
std::int32_t earlierMinutes(const CalcProblem &p) {
    if (p.kind != CalcKind::Before)
        return dialMinutes(p.from);
    // The later time given; 12時 as the round's end.
    const std::int32_t later = dialMinutes(p.from) == 0 ? kRound : dialMinutes(p.from);
    return later - p.minutes;
}

std::int32_t nextHour(std::int32_t h) {
    return h % 12 + 1;
}
// Adding 10 rather than subtracting 2 keeps the remainder from going negative: 1 gives 11 % 12 + 1
// = 12, and 12 gives 11.
std::int32_t previousHour(std::int32_t h) {
    return (h + 10) % 12 + 1;
}

} // namespace

std::int32_t dialMinutes(ClockTime t) {
    return (t.ji % 12) * 60 + t.fun;
}

ClockTime timeAtDialMinutes(std::int32_t minutes) {
    // C++ keeps the sign in %, so the round is added and reduced again: -30 becomes 690, 11時30分.
    const std::int32_t m = (minutes % kRound + kRound) % kRound;
    const std::int32_t hour = m / 60;
    return {hour == 0 ? 12 : hour, m % 60};
}

ClockTime calcEarlier(const CalcProblem &p) {
    return timeAtDialMinutes(earlierMinutes(p));
}

ClockTime calcLater(const CalcProblem &p) {
    return timeAtDialMinutes(earlierMinutes(p) + p.minutes);
}

ClockTime calcAnswerTime(const CalcProblem &p) {
    return p.kind == CalcKind::Before ? calcEarlier(p) : calcLater(p);
}

ClockTime calcHandsTime(const CalcProblem &p) {
    return p.kind == CalcKind::Span ? calcLater(p) : p.from;
}

ClockTime calcMarkerTime(const CalcProblem &p) {
    return p.from;
}

ElapsedSector calcSector(const CalcProblem &p) {
    return p.kind == CalcKind::Span ? elapsedSector(p.from.fun, p.minutes) : ElapsedSector{};
}

bool calcProblemFits(const CalcProblem &p, int type) {
    const std::int32_t step = stepOf(type);
    const std::int32_t earlier = earlierMinutes(p);
    return p.from.ji >= 1 && p.from.ji <= 12 && p.from.fun >= 0 && p.from.fun <= 59 &&
           p.minutes >= step && p.minutes <= kMaxCalcSpan && p.minutes % step == 0 &&
           earlier % step == 0 && earlier >= kEarliest && earlier + p.minutes <= kLatest;
}

CalcProblem drawCalcProblem(int type, QuizRandom &random) {
    const std::int32_t step = stepOf(type);
    CalcProblem p;
    // The cast relies on the kinds running from 0 without a gap, with kCalcKindCount in step with
    // them.
    p.kind = static_cast<CalcKind>(random.Random(kCalcKindCount));
    p.minutes = step * (random.Random(kMaxCalcSpan / step) + 1);
    // Every earlier time on a step from 1時 that leaves the span within 12時.
    const std::int32_t starts = (kLatest - p.minutes - kEarliest) / step + 1;
    const std::int32_t earlier = kEarliest + step * random.Random(starts);
    p.from = p.kind == CalcKind::Before ? timeAtDialMinutes(earlier + p.minutes)
                                        : timeAtDialMinutes(earlier);
    return p;
}

ProblemOffsets handOffsets(ClockTime shown, ClockTime to) {
    std::int32_t hours = to.ji - shown.ji;
    std::int32_t minutes = to.fun - shown.fun;
    // The minute hand goes the shorter way; the hour follows it past 12.
    if (minutes > 29) {
        minutes -= 60;
        ++hours;
    } else if (minutes < -30) {
        minutes += 60;
        --hours;
    }
    // Folds the hours into -5..6, so 12時 to 1時, a difference of -11, runs 1 hour on.
    hours = ((hours + 5) % 12 + 12) % 12 - 5;
    return {hours, minutes};
}

QString spanText(std::int32_t minutes) {
    const std::int32_t hours = minutes / 60;
    const std::int32_t rest = minutes % 60;
    QString text;
    if (hours > 0)
        text = QString::number(hours) + QStringLiteral("時間");
    if (rest > 0 || hours == 0)
        text += QString::number(rest) + QStringLiteral("分");
    return text;
}

QString calcQuestion(const CalcProblem &p) {
    switch (p.kind) {
    case CalcKind::After:
        return QStringLiteral("%1から %2 たつと なんじなんぷん？")
            .arg(clockTimeText(p.from), spanText(p.minutes));
    case CalcKind::Span:
        return QStringLiteral("%1から %2まで なんぷん？")
            .arg(clockTimeText(p.from), clockTimeText(calcLater(p)));
    case CalcKind::Before:
        return QStringLiteral("%1の %2 まえは？").arg(clockTimeText(p.from), spanText(p.minutes));
    }
    return {};
}

QString calcQuestionReading(const CalcProblem &p) {
    const QString from = timeReading(p.from.ji, p.from.fun);
    switch (p.kind) {
    case CalcKind::After:
        return QStringLiteral("%1から %2 たつと なんじ なんぷん")
            .arg(from, elapsedReading(p.minutes));
    case CalcKind::Span: {
        const ClockTime later = calcLater(p);
        return QStringLiteral("%1から %2まで なんぷん").arg(from, timeReading(later.ji, later.fun));
    }
    case CalcKind::Before:
        return QStringLiteral("%1の %2 まえは").arg(from, elapsedReading(p.minutes));
    }
    return {};
}

bool calcAnswerOnTheHour(const CalcProblem &p) {
    return p.kind == CalcKind::Span ? p.minutes % 60 == 0 : calcAnswerTime(p).fun == 0;
}

// For a time, `withMinutes` may be false only where calcAnswerOnTheHour holds: judgeHour is given
// the hours alone and could not tell 4時 from 4時20分.
AnswerMark judgeCalc(const CalcProblem &p, std::int32_t hour, std::int32_t minutes,
                     bool withMinutes) {
    if (p.kind != CalcKind::Span) {
        const ClockTime answer = calcAnswerTime(p);
        return withMinutes ? judgeWithMinutes(answer.ji, answer.fun, hour, minutes)
                           : judgeHour(answer.ji, hour);
    }
    // Widened to 64 bits so that a large typed hour cannot overflow when multiplied by 60.
    const bool right = std::int64_t{hour} * 60 + minutes == p.minutes;
    if (withMinutes)
        return right ? AnswerMark{true, 4} : AnswerMark{false, 6};
    return right ? AnswerMark{true, 2} : AnswerMark{false, 4};
}

// Call it for wrong answers only: from 9時40分 to 10時10分 the right 30 minutes would also match the
// Span case.
Hint calcHint(const CalcProblem &p, std::int32_t hour, std::int32_t minutes) {
    const ClockTime earlier = calcEarlier(p);
    const ClockTime later = calcLater(p);
    const ClockTime typed{hour, minutes};
    switch (p.kind) {
    // For 3時40分 and 40 minutes, 3時20分 is caught here. With a span of 30 minutes the same answer
    // can also be the wrong way round, so the order of the two tests decides the hint.
    case CalcKind::After:
        // The minutes added ran past the hour, and the hour stayed.
        if (minutes == later.fun && hour == previousHour(later.ji) &&
            earlier.fun + p.minutes % 60 >= 60)
            return {HintKind::NotCarried, QStringLiteral("じかんが くりあがって いないよ")};
        if (typed == timeAtDialMinutes(dialMinutes(p.from) - p.minutes))
            return {HintKind::WrongWay, QStringLiteral("たつと とけいは すすむよ")};
        break;
    case CalcKind::Before:
        // The minutes taken away went back past the hour, and the hour stayed.
        if (minutes == earlier.fun && hour == nextHour(earlier.ji) && later.fun < p.minutes % 60)
            return {HintKind::NotTakenBack, QStringLiteral("じかんが くりさがって いないよ")};
        if (typed == timeAtDialMinutes(dialMinutes(later) + p.minutes))
            return {HintKind::WrongWay, QStringLiteral("まえは とけいを もどすよ")};
        break;
    case CalcKind::Span:
        // 9時40分 to 10時20分 read as 20 minutes, or 1時間20分: the minutes
        // to 10時 and from it are what the child counts.
        if (later.fun < earlier.fun && minutes == earlier.fun - later.fun)
            return {HintKind::ToTheHour, QStringLiteral("%1時まで %2分だよ")
                                             .arg(nextHour(earlier.ji))
                                             .arg(60 - earlier.fun)};
        break;
    }
    return {};
}
