#include "manipulation/box_zones.h"

#include <algorithm>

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
    if (md == kDragHeight)
        return std::max(4 * y, kMinTsize);
    return tsize;
}

std::int32_t quizResize(DragMode md, std::int32_t x, std::int32_t y, std::int32_t msize) {
    if (md == kDragWidth)
        return std::max(x / 21, kMinMsize);
    if (md == kDragHeight)
        return std::max(y / 30, kMinMsize);
    return msize;
}
