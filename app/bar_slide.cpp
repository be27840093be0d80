// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bar_slide.h"

bool BarSlide::pointerMoved(std::int32_t y) {
    if (sliding_)
        return false;
    if ((!shown_ && y < kTouchBelow) || (shown_ && y > kLeaveAbove)) {
        sliding_ = true;
        return true;
    }
    return false;
}

BarSlide::Step BarSlide::tick(std::int32_t top) {
    if (!sliding_)
        return {top, false, false};
    if (!shown_) {
        top += kStep;
        if (top >= 0) {
            sliding_ = false;
            shown_ = true;
            return {top, true, false};
        }
        return {top, false, false};
    }
    top -= kStep;
    if (top < kStartTop) {
        sliding_ = false;
        shown_ = false;
        return {top, true, true};
    }
    return {top, false, false};
}
