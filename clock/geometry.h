// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/tpoint.h"

#include <cstdint>

// The point at `radius` pixels and clock angle `angle` (degrees clockwise from
// 12 o'clock, any value) from `centre`. The offsets are rounded before they are
// added, so points at opposite angles lie mirrored about the centre.
TPoint PolarPoint(TPoint centre, std::int32_t radius, std::int32_t angle);

// The clock angle 0..360 of the pointer (x, y) about `centre`. 360 occurs just
// left of straight up, where the rounded arctangent is 0.
std::int32_t PointerAngle(TPoint centre, std::int32_t x, std::int32_t y);

// Angles at which the hands are drawn; not reduced below 360.
constexpr std::int32_t hourHandAngle(std::int32_t ji, std::int32_t fun) {
    return ji * 30 + fun / 2;
}
constexpr std::int32_t minuteHandAngle(std::int32_t fun) {
    return fun * 6;
}

// Every measure of the dial is a fixed fraction of its side.
struct DialMeasures {
    std::int32_t centre;
    std::int32_t discFrom, discTo;
    std::int32_t minuteNumberRadius;
    std::int32_t minuteNumberFont5, minuteNumberFont1;
    std::int32_t minuteTickFrom, minuteTickTo;
    std::int32_t hourTickFrom, hourTickTo;
    std::int32_t numeralRadius, numeralFont;
    std::int32_t hourWidth, hourTail, hourTip;
    std::int32_t minuteWidth, minuteTail, minuteTip;
};

constexpr DialMeasures dialMeasures(std::int32_t size) {
    return DialMeasures{
        .centre = size / 2,
        .discFrom = size * 4 / 100,
        .discTo = size * 96 / 100,
        .minuteNumberRadius = size * 48 / 100,
        .minuteNumberFont5 = size / 45,
        .minuteNumberFont1 = size / 50,
        .minuteTickFrom = size * 45 / 100,
        .minuteTickTo = size * 46 / 100,
        .hourTickFrom = size * 44 / 100,
        .hourTickTo = size * 46 / 100,
        .numeralRadius = size * 40 / 100,
        .numeralFont = size / 20,
        .hourWidth = size * 3 / 100,
        .hourTail = size / 50,
        .hourTip = size * 32 / 100,
        .minuteWidth = size * 2 / 100,
        .minuteTail = size / 40,
        .minuteTip = size * 40 / 100,
    };
}

// A hand as drawn: a round-ended bar from its short tail through the centre
// to its tip.
struct HandLine {
    TPoint tail;
    TPoint tip;
    std::int32_t width;
};

HandLine hourHandLine(std::int32_t size, std::int32_t ji, std::int32_t fun);
HandLine minuteHandLine(std::int32_t size, std::int32_t fun);
