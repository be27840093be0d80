// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/tcursor.h"
#include "types/tpoint.h"

#include <cstdint>

// The shared pointer-drag mode `md`.
enum DragMode : std::int32_t { kDragNone = 0, kDragMove = 1, kDragWidth = 2, kDragHeight = 3 };

enum class FloatingBox { Readout, QuizPanel };

// The smallest readout box: 80 x 20 pixels leaves a body of 71 x 11 pixels beside
// the two 9-pixel bands, and its text (tsize div 6 points) stays legible.
inline constexpr std::int32_t kMinTsize = 80;
// The smallest quiz panel unit: at 9 (189 x 270 pixels) both 9-pixel bands lie
// wholly beside the keys (which end at 19u across and 29u down), and the 2u
// margins left of the keys stay free to grab the body.
inline constexpr std::int32_t kMinMsize = 9;

// The cursor shape for the zone of a box under the pointer (x, y) on a box of
// `width` x `height`: the body, then the right band, then the bottom band, which
// wins in the corner where both bands meet.
TCursor hoverCursor(FloatingBox box, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height);

// The drag that a press starts on a box whose cursor shape is `cursor`. A shape
// that is not one of the box's zones starts nothing.
DragMode pressMode(FloatingBox box, std::int32_t cursor);

// The readout box's width after a resize move to (x, y): by width it follows x,
// by height it is four times y so that the 4:1 box keeps the bottom under the
// pointer. Other modes leave `tsize` as it is.
std::int32_t readoutResize(DragMode md, std::int32_t x, std::int32_t y, std::int32_t tsize);

// The quiz panel's unit after a resize move to (x, y): the largest unit whose
// 21u x 30u edge does not pass the pointer. Other modes leave `msize` as it is.
std::int32_t quizResize(DragMode md, std::int32_t x, std::int32_t y, std::int32_t msize);

// The least of a floating box, across and down, that a move or a resize leaves
// on the screen, so that the box can always be taken and brought back.
inline constexpr std::int32_t kReachableStrip = 20;

// Where a box of `width` x `height` whose top-left corner a move or a resize
// put at `at` stays: moved back only as far as it takes to keep a strip of
// kReachableStrip pixels (all of a smaller box) on a screen of `screenWidth`
// x `screenHeight` from (0, 0). The right and bottom bounds win on a screen
// too small for both.
TPoint keepReachable(TPoint at, std::int32_t width, std::int32_t height, std::int32_t screenWidth,
                     std::int32_t screenHeight);
