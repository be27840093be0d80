// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/hints.h"

#include "clock/geometry.h"

#include <cstdlib>

namespace {

// In words a first grader reads, with spaces between them; short enough for
// two lines of the answer line at the size of the question.
Hint swapped() {
    return {HintKind::Swapped, QStringLiteral("はりが はんたいです")};
}

std::int32_t nextHour(std::int32_t h) {
    return h % 12 + 1;
}
std::int32_t previousHour(std::int32_t h) {
    return (h + 10) % 12 + 1;
}

// The number that a hand at `fun` minutes stands at or has just passed.
std::int32_t numeralAtMinute(std::int32_t fun) {
    const std::int32_t n = fun / 5;
    return n == 0 ? 12 : n;
}

// The way from clock angle `from` to `to`, -180..179 degrees.
std::int32_t angleBetween(std::int32_t from, std::int32_t to) {
    return ((to - from) % 360 + 540) % 360 - 180;
}

// Whether the hands at `t` stand far enough apart for a child to see which
// is which: closer, the hands swapped show nearly the same time, and telling
// the child they are the wrong way round would only confuse.
bool handsWellApart(ClockTime t) {
    constexpr std::int32_t kLeastApart = 30; // degrees, one hour's step of the dial
    return std::abs(angleBetween(hourHandAngle(t.ji, t.fun), minuteHandAngle(t.fun))) >=
           kLeastApart;
}

} // namespace

Hint readingHint(ClockTime shown, std::int32_t hour, std::int32_t minutes) {
    if (shown.fun == 0) {
        // The long hand stands on the 12.
        return hour == 12 && shown.ji != 12 && handsWellApart(shown) ? swapped() : Hint();
    }
    if (hour == nextHour(shown.ji) && minutes == shown.fun)
        return {HintKind::NotYetNextHour,
                QStringLiteral("みじかい はりは まだ %1の まえ").arg(hour)};
    if (hour == shown.ji && shown.fun >= 5 && minutes == shown.fun / 5)
        return {HintKind::MinuteNumeral,
                QStringLiteral("ながい はりの %1は %2分です").arg(minutes).arg(minutes * 5)};
    // The short hand read as minutes: its number's five-minute marks, or the
    // mark it has crept to since.
    const std::int32_t from = 5 * (shown.ji % 12);
    const std::int32_t to = hourHandAngle(shown.ji, shown.fun) / 6 % 60;
    if (hour != shown.ji && hour == numeralAtMinute(shown.fun) && minutes >= from &&
        minutes <= to && handsWellApart(shown))
        return swapped();
    return Hint();
}

Hint settingHint(ClockTime set, ClockTime target) {
    if (set == target)
        return Hint();
    const std::int32_t hourSector = target.ji % 12;
    const std::int32_t minuteSector = target.fun / 5;
    if (set.fun / 5 == hourSector && set.ji % 12 == minuteSector && handsWellApart(target))
        return swapped();
    // The long hand put on the number of the minutes asked for (the 4 for
    // 4分), which stands for five times as many; a hand just past the number
    // counts, as in reading. No number stands for 0 minutes.
    if (set.ji == target.ji && target.fun >= 1 && set.fun / 5 == target.fun)
        return {HintKind::MinuteNumeral,
                QStringLiteral("ながい はりの %1は %2分です").arg(target.fun).arg(target.fun * 5)};
    // The hour hand follows the minutes; put on the number itself it reads as
    // the hour before.
    const std::int32_t offNumeral = angleBetween(30 * target.ji, hourHandAngle(set.ji, set.fun));
    if (set.fun == target.fun && set.ji == previousHour(target.ji) && offNumeral > -15 &&
        offNumeral < 15)
        return {HintKind::BetweenNumerals, QStringLiteral("みじかい はりは %1と %2の あいだです")
                                               .arg(target.ji)
                                               .arg(nextHour(target.ji))};
    return Hint();
}
