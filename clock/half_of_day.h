// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// 午前 and 午後 on a twelve-hour dial. The half of the day changes where the
// hour hand passes 12: 午前11時59分 is followed by 午後0時0分, noon, and
// 午後11時59分 by 午前0時0分, midnight. So 12 o'clock belongs to the half
// that it begins, and 午後0時30分 is half an hour after noon.

// Whether the clock, moved from ji0:fun0 to ji1:fun1 the shorter way round the
// dial, passed 12 o'clock (arriving there counts, leaving it backwards too).
// Six hours either way is taken in the direction a hand drag records: toward
// the larger hour number is forward.
bool passesTwelve(std::int32_t ji0, std::int32_t fun0, std::int32_t ji1, std::int32_t fun1);

// Whether the clock at ji:fun, moved `minutes` on (or back, when negative;
// less than a round either way), passes 12 o'clock: the way a hand step records, so that even a
// jump of six hours is taken the way the hand went.
bool passesTwelveGoing(std::int32_t ji, std::int32_t fun, std::int32_t minutes);

// The time the clock shows: the hour and minute on the dial, and the half of
// the day it is in, which follows the hands wherever they go.
class ShownTime {
public:
    std::int32_t ji = 0;  // 1..12
    std::int32_t fun = 0; // 0..59
    bool afternoon = false;

    // A hand went `minutes` on (or back) to newJi:newFun: passing 12 on the
    // way switches the half, however far the hand jumped.
    void step(std::int32_t newJi, std::int32_t newFun, std::int32_t minutes);
    // The hour and minute were set another way, by the quiz's run a step at a
    // time: the half follows the shorter way from where it last followed.
    void follow();
    // The time as it stands is where the half follows from, as after reading
    // the settings.
    void settle();
    // The hands set to the time of day hour:minute (0..23, 0..59), the half
    // with them: midnight and noon stand at 12, 午前 and 午後.
    void setTimeOfDay(std::int32_t hour, std::int32_t minute);

private:
    std::int32_t followedJi_ = 0;
    std::int32_t followedFun_ = 0;
};
