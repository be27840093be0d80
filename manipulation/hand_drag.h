// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/hand_step.h"
#include "types/tpoint.h"

#include <cstdint>

// Between two positions of a hand, the hand went the shorter way round: a
// minute hand from 58 to 1 went three minutes on, across 12 o'clock, and an
// hour hand from 11 to 1 two hours on. Half the dial exactly counts as forward.
// So however far the pointer jumped between two events, the hour carries and
// the elapsed count grows by just the minutes the hand went.

struct HourDrag {
    std::int32_t ji;      // the new hour, 1..12
    bool changed;         // false: the hour is the same, nothing is drawn or recorded
    std::int32_t code;    // kHourForward or kHourBack when changed, else 0
    std::int32_t minutes; // the way the hand went, 60 a hour: -300..360
};

// The hour that the pointer's clock angle `angle` (0..360) picks while the hour
// hand is held at `ji`:`fun`. The hand stands fun div 2 degrees past the hour, so
// that offset is taken off before rounding to the nearest hour.
HourDrag hourDrag(std::int32_t angle, std::int32_t ji, std::int32_t fun);

struct MinuteDrag {
    std::int32_t fun;     // the new minute, 0..59
    std::int32_t ji;      // the hour, carried when the hand passes 12 o'clock
    bool changed;         // false: the minute is the same, nothing is drawn or recorded
    std::int32_t code;    // kMinuteForward or kMinuteBack when changed, else 0
    std::int32_t minutes; // the way the hand went: -29..30
};

// The minute that the pointer's clock angle `angle` (0..360) picks while the
// minute hand is held at `ji`:`fun`, with the hour carried on (or back) when the
// shorter way from `fun` passes 12 o'clock.
MinuteDrag minuteDrag(std::int32_t angle, std::int32_t ji, std::int32_t fun);

// The dial's left edge after a slide to `left`: first kept off the left screen
// edge, then off the right one. The right bound wins, so a dial wider than the
// screen ends at a negative left edge, flush with the screen's right edge.
std::int32_t clampDialLeft(std::int32_t left, std::int32_t screenWidth, std::int32_t dialWidth);

// Left edge of the start-time button at dial corner `corner`: 0 puts it flush
// with the dial's left edge, any other value flush with the dial's right edge.
std::int32_t startButtonLeft(std::int32_t corner, std::int32_t dialLeft, std::int32_t dialWidth,
                             std::int32_t buttonWidth);

// How far from a hand a finger still takes hold of it on a dial of side
// `size`: a fingertip is far wider than the mouse's 10 pixels.
constexpr std::int32_t fingerReach(std::int32_t size) {
    return size / 25;
}

// How near the centre a finger takes no hand on a dial of side `size`. A
// fingertip that close covers the centre, so both shafts lie under it
// whichever way the hands point and the hand the child meant cannot be told;
// and there a move of a few pixels swings the finger's angle by tens of
// degrees, which would spin the hand it took.
constexpr std::int32_t fingerCentre(std::int32_t size) {
    return fingerReach(size);
}

enum class FingerHold { None, Hour, Minute };

// The hand a finger pressed at `p` takes hold of: one whose shaft, from the
// centre to its tip, passes strictly within `reach` pixels. Of two hands in
// reach the nearer one, and the minute hand, drawn on top, when both are as near.
FingerHold fingerHold(TPoint p, TPoint centre, TPoint hourTip, TPoint minuteTip,
                      std::int32_t reach);

// The clock angle, 0..359, that a hand held by a finger at clock angle
// `pointer` is turned to. `grip` is the hand's angle minus the finger's at the
// press: the hand keeps that angle to the finger, so it stays where it was
// until the finger moves, and then turns with it, never jumping to it.
std::int32_t grippedAngle(std::int32_t pointer, std::int32_t grip);
