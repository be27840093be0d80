// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/half_of_day.h"

namespace {

constexpr std::int32_t kDialMinutes = 12 * 60;

// Minutes after 12 o'clock on the dial, 0..719.
std::int32_t dialMinutes(std::int32_t ji, std::int32_t fun) {
    // Hour 12 counts as 0, so 12:30 gives 30 and 11:59 gives 719.
    return ji % 12 * 60 + fun;
}

} // namespace

bool passesTwelve(std::int32_t ji0, std::int32_t fun0, std::int32_t ji1, std::int32_t fun1) {
    const std::int32_t from = dialMinutes(ji0, fun0);
    const std::int32_t to = dialMinutes(ji1, fun1);
    // The remainder of a negative difference is negative in C++, so a round is added: 11:50 to
    // 12:10 is 10 - 710 = -700, hence 20 ahead.
    const std::int32_t ahead = ((to - from) % kDialMinutes + kDialMinutes) % kDialMinutes;
    if (ahead == 0)
        return false;
    bool forward = ahead < kDialMinutes / 2;
    // Here 12 counts as 720 minutes, not 0: 6:00 to 12:00 goes forward and 12:00 to 6:00 back, and
    // both pass twelve.
    if (ahead == kDialMinutes / 2)
        forward = ji1 * 60 + fun1 > ji0 * 60 + fun0;
    return passesTwelveGoing(ji0, fun0, forward ? ahead : ahead - kDialMinutes);
}

bool passesTwelveGoing(std::int32_t ji, std::int32_t fun, std::int32_t minutes) {
    const std::int32_t to = dialMinutes(ji, fun) + minutes;
    // Going back, 12:05 less 5 gives 0 and stays in its half; one minute more gives -1 and leaves
    // it.
    return to >= kDialMinutes || to < 0;
}

void ShownTime::step(std::int32_t newJi, std::int32_t newFun, std::int32_t minutes) {
    // Several steps may lie between two drawings, so the half follows each
    // step as the hand went rather than the drawn times.
    if (passesTwelveGoing(ji, fun, minutes))
        afternoon = !afternoon;
    // Overwritten only now, as the test above needs the time the step started from.
    ji = newJi;
    fun = newFun;
    settle();
}

void ShownTime::follow() {
    if (passesTwelve(followedJi_, followedFun_, ji, fun))
        afternoon = !afternoon;
    settle();
}

void ShownTime::settle() {
    followedJi_ = ji;
    followedFun_ = fun;
}

void ShownTime::setTimeOfDay(std::int32_t hour, std::int32_t minute) {
    ji = hour % 12 == 0 ? 12 : hour % 12;
    fun = minute;
    afternoon = hour >= 12;
    // Without this, the next follow would measure from the old time and could switch the half just
    // set.
    settle();
}
