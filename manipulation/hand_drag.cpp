// SPDX-License-Identifier: GPL-3.0-or-later
#include "manipulation/hand_drag.h"

#include <algorithm>
#include <cmath>

namespace {

std::int32_t wrapHour(std::int32_t h) {
    if (h == 13)
        return 1;
    if (h == 0)
        return 12;
    return h;
}

// Distance from `p` to the segment from `a` to `b`.
double distanceToSegment(TPoint p, TPoint a, TPoint b) {
    const double vx = double(b.x) - a.x;
    const double vy = double(b.y) - a.y;
    const double wx = double(p.x) - a.x;
    const double wy = double(p.y) - a.y;
    const double l2 = vx * vx + vy * vy;
    const double t = l2 == 0 ? 0.0 : std::clamp((wx * vx + wy * vy) / l2, 0.0, 1.0);
    return std::hypot(a.x + t * vx - p.x, a.y + t * vy - p.y);
}

// The shorter way round a dial of `steps` for a difference `d`: a value in
// -(steps/2 - 1)..steps/2, half the dial being taken forwards.
std::int32_t shorterWay(std::int32_t d, std::int32_t steps) {
    d = (d % steps + steps) % steps;
    return d > steps / 2 ? d - steps : d;
}

} // namespace

HourDrag hourDrag(std::int32_t angle, std::int32_t ji, std::int32_t fun) {
    // Truncation toward zero folds the negative numerators just right of 12
    // o'clock into 0, which then reads as 12.
    const std::int32_t h = wrapHour((angle - fun / 2 + 15) / 30);
    if (h == ji)
        return {ji, false, 0, 0};
    const std::int32_t hours = shorterWay(h - ji, 12);
    return {h, true, hours > 0 ? kHourForward : kHourBack, 60 * hours};
}

MinuteDrag minuteDrag(std::int32_t angle, std::int32_t ji, std::int32_t fun) {
    std::int32_t m = (angle + 3) / 6;
    if (m == 60)
        m = 0;
    if (m == fun)
        return {fun, ji, false, 0, 0};
    const std::int32_t minutes = shorterWay(m - fun, 60);
    // The way passes 12 o'clock when it leaves the hour's 0..59.
    std::int32_t h = ji;
    if (fun + minutes >= 60)
        ++h;
    else if (fun + minutes < 0)
        --h;
    return {m, wrapHour(h), true, minutes > 0 ? kMinuteForward : kMinuteBack, minutes};
}

std::int32_t clampDialLeft(std::int32_t left, std::int32_t screenWidth, std::int32_t dialWidth) {
    if (left < 0)
        left = 0;
    if (left > screenWidth - dialWidth)
        left = screenWidth - dialWidth;
    return left;
}

std::int32_t startButtonLeft(std::int32_t corner, std::int32_t dialLeft, std::int32_t dialWidth,
                             std::int32_t buttonWidth) {
    return corner == 0 ? dialLeft : dialLeft + dialWidth - buttonWidth;
}

FingerHold fingerHold(TPoint p, TPoint centre, TPoint hourTip, TPoint minuteTip,
                      std::int32_t reach) {
    const double hour = distanceToSegment(p, centre, hourTip);
    const double minute = distanceToSegment(p, centre, minuteTip);
    if (minute < reach && minute <= hour)
        return FingerHold::Minute;
    if (hour < reach)
        return FingerHold::Hour;
    return FingerHold::None;
}

std::int32_t grippedAngle(std::int32_t pointer, std::int32_t grip) {
    return ((pointer + grip) % 360 + 360) % 360;
}
