// SPDX-License-Identifier: GPL-3.0-or-later
#include "manipulation/box_zones.h"

#include <algorithm>

// Turns a pointer position into a cursor shape, that shape into a drag mode, and the mode into a
// new size; a separate step bounds the box's position. No state is kept between calls.
TCursor hoverCursor(FloatingBox box, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height) {
    TCursor c = box == FloatingBox::Readout ? crSizeAll : crDefault;
    if (x > width - 10)
        c = crHSplit;
    if (y > height - 10)
        c = crVSplit;
    return c;
}

DragMode pressMode(FloatingBox box, std::int32_t cursor) {
    // Must match the body shape that hoverCursor gives, or a press on the body would start no
    // move.
    const std::int32_t body = box == FloatingBox::Readout ? crSizeAll : crDefault;
    if (cursor == body)
        return kDragMove;
    if (cursor == crHSplit)
        return kDragWidth;
    if (cursor == crVSplit)
        return kDragHeight;
    return kDragNone;
}

std::int32_t readoutResize(DragMode md, std::int32_t x, std::int32_t y, std::int32_t tsize) {
    if (md == kDragWidth)
        return std::max(x, kMinTsize);
    // At y = 30 the width becomes 120; y = 15 gives 60, which is raised to 80.
    if (md == kDragHeight)
        return std::max(4 * y, kMinTsize);
    return tsize;
}

std::int32_t quizResize(DragMode md, std::int32_t x, std::int32_t y, std::int32_t msize) {
    // Integer division rounds down: x = 230 gives 10, a panel 210 wide.
    if (md == kDragWidth)
        return std::max(x / 21, kMinMsize);
    if (md == kDragHeight)
        return std::max(y / 30, kMinMsize);
    return msize;
}

namespace {

std::int32_t reachable(std::int32_t at, std::int32_t size, std::int32_t screen) {
    // In 64 bits: a position near the 32-bit limits plus a size stays exact.
    const std::int64_t strip = std::min<std::int64_t>(kReachableStrip, size);
    // A box 200 wide stops at 20 - 200 = -180, its last 20 pixels showing.
    std::int64_t v = std::max<std::int64_t>(at, strip - size);
    v = std::min<std::int64_t>(v, std::int64_t{screen} - strip);
    return static_cast<std::int32_t>(v);
}

} // namespace

TPoint keepReachable(TPoint at, std::int32_t width, std::int32_t height, std::int32_t screenWidth,
                     std::int32_t screenHeight) {
    return {reachable(at.x, width, screenWidth), reachable(at.y, height, screenHeight)};
}
