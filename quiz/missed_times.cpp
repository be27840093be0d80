// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/missed_times.h"

#include "quiz/hints.h"

#include <algorithm>
#include <array>

namespace {

// Sizes the arrays that are indexed by MissedKind, so BetweenNumerals has to stay the last
// enumerator and the values have to run from 0 without gaps.
constexpr int kKinds = static_cast<int>(MissedKind::BetweenNumerals) + 1;

// The mistake a wrong answer makes, as the hints name them.
HintKind mistakeIn(const ProblemRecord &r, ClockTime answer) {
    // The two hint functions take their times in opposite order: settingHint wants the child's
    // hands first, readingHint the time shown.
    if (r.task == QuizTask::SettingHands)
        return settingHint(answer, r.asked).kind;
    return readingHint(r.asked, answer.ji, answer.fun).kind;
}

MissedKind mistakeKind(HintKind h) {
    switch (h) {
    case HintKind::NotYetNextHour:
        return MissedKind::NotYetNextHour;
    case HintKind::MinuteNumeral:
        return MissedKind::MinuteNumeral;
    case HintKind::BetweenNumerals:
        return MissedKind::BetweenNumerals;
    case HintKind::Swapped:
    case HintKind::None:
    // 時間の計算's mistakes are not looked for: its rows are left out.
    case HintKind::NotCarried:
    case HintKind::NotTakenBack:
    case HintKind::WrongWay:
    case HintKind::ToTheHour:
        break;
    }
    // Swapped is the one kind that should arrive here, since missedTimes drops None before it
    // calls.
    return MissedKind::HandsSwapped;
}

// Relies on the enum's order: kinds of time come before HandsSwapped, mistakes from it on.
bool isMistake(MissedKind k) {
    return k >= MissedKind::HandsSwapped;
}

} // namespace

QList<MissedCount> missedTimes(const QList<ProblemRecord> &records) {
    std::array<MissedCount, kKinds> counts{};
    // Value-initialised entries all say OnTheHour, so each gets the kind of its index.
    for (int k = 0; k < kKinds; ++k)
        counts[static_cast<std::size_t>(k)].kind = static_cast<MissedKind>(k);
    const auto count = [&counts](MissedKind k, bool missed) {
        MissedCount &c = counts[static_cast<std::size_t>(k)];
        ++c.asked;
        if (missed)
            ++c.missed;
    };
    for (const ProblemRecord &r : records) {
        // A time worked out is not a time read off the dial or set on it.
        if (r.task == QuizTask::Calculation)
            continue;
        const bool missed = !r.rightAtFirstTry;
        const std::int32_t fun = r.asked.fun;
        // 0 and 30 are multiples of 5 too, so they are tested first; each problem lands in exactly
        // one of these four kinds.
        count(fun == 0       ? MissedKind::OnTheHour
              : fun == 30    ? MissedKind::HalfPast
              : fun % 5 == 0 ? MissedKind::FiveMinutes
                             : MissedKind::OneMinute,
              missed);
        // Counted on top of the kind above: 11:30 adds to both HalfPast and NearTwelve.
        if (r.asked.ji % 12 == 11 || r.asked.ji % 12 == 0)
            count(MissedKind::NearTwelve, missed);
        // Every answer but the last, which was right.
        std::array<bool, kKinds> made{};
        // With no answers or a single one the loop does not run.
        for (qsizetype i = 0; i + 1 < r.answers.size(); ++i) {
            if (const HintKind h = mistakeIn(r, r.answers[i]); h != HintKind::None)
                made[static_cast<std::size_t>(mistakeKind(h))] = true;
        }
        // Flags rather than a tally, so a mistake repeated within one problem counts once, while
        // its asked grows with every problem.
        for (int k = 0; k < kKinds; ++k) {
            if (isMistake(static_cast<MissedKind>(k)))
                count(static_cast<MissedKind>(k), made[static_cast<std::size_t>(k)]);
        }
    }
    QList<MissedCount> out;
    for (const MissedCount &c : counts) {
        // Dropping asked == 0 also matters to the sort: such an entry would make both products 0
        // and tie with everything.
        if (c.asked > 0 && (!isMistake(c.kind) || c.missed > 0))
            out.append(c);
    }
    // Stable, so full ties keep the enum's order from counts.
    std::stable_sort(out.begin(), out.end(), [](const MissedCount &a, const MissedCount &b) {
        // a.missed / a.asked against b's, without division.
        const qint64 lhs = qint64(a.missed) * b.asked;
        // 1 of 2 against 3 of 10 compares 1 * 10 with 3 * 2, so the first leads; 64 bits keep the
        // products from overflowing.
        const qint64 rhs = qint64(b.missed) * a.asked;
        if (lhs != rhs)
            return lhs > rhs;
        // Equal shares: 2 of 4 goes before 1 of 2.
        return a.missed > b.missed;
    });
    return out;
}

QString missedKindText(MissedKind kind) {
    switch (kind) {
    case MissedKind::OnTheHour:
        return QStringLiteral(u"ちょうど（3:00 など）");
    case MissedKind::HalfPast:
        return QStringLiteral(u"30分（3:30 など）");
    case MissedKind::FiveMinutes:
        return QStringLiteral(u"5分きざみ（3:25 など）");
    case MissedKind::OneMinute:
        return QStringLiteral(u"1分きざみ（3:27 など）");
    case MissedKind::NearTwelve:
        return QStringLiteral(u"12時のまわり（11時・12時）");
    case MissedKind::HandsSwapped:
        return QStringLiteral(u"長い針と みじかい針の とりちがえ");
    case MissedKind::NotYetNextHour:
        return QStringLiteral(u"まだ その時に なっていない");
    case MissedKind::MinuteNumeral:
        return QStringLiteral(u"長い針の数字を そのまま分に");
    case MissedKind::BetweenNumerals:
        return QStringLiteral(u"みじかい針を 数字の上に");
    }
    // Reached only by a value that is no enumerator; the text is then empty.
    return {};
}
