// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bar_slide.h"

#include <algorithm>
#include <cmath>

// Scales the bar's measures to the screen and runs its slide as a small state machine on shown_
// and sliding_. pointerMoved(), open() and close() only set sliding_; tick() then works out each
// new top edge from the one passed in, and changes shown_ when the slide ends.
BarMeasures barMeasures(std::int32_t screenHeight) {
    constexpr std::int32_t kDesignHeight = 1080;
    BarMeasures m;
    if (screenHeight <= kDesignHeight)
        return m;
    m.scale = static_cast<double>(screenHeight) / kDesignHeight;
    const auto scaled = [&m](std::int32_t v) {
        return static_cast<std::int32_t>(std::lround(v * m.scale));
    };
    // At 1620 pixels the scale is 1.5, so 65 becomes 98 (97.5 rounded), the step 3 and leaveAbove
    // 150; touchBelow stays 10.
    m.height = scaled(BarMeasures{}.height);
    m.parkTop = -m.height;
    m.step = std::max(BarSlide::kStep, scaled(BarSlide::kStep));
    m.leaveAbove = scaled(BarSlide::kLeaveAbove);
    return m;
}

bool BarSlide::pointerMoved(std::int32_t y) {
    if (sliding_)
        return false;
    if ((!shown_ && y < m_.touchBelow) || (shown_ && y > m_.leaveAbove)) {
        sliding_ = true;
        return true;
    }
    return false;
}

bool BarSlide::open() {
    if (sliding_ || shown_)
        return false;
    sliding_ = true;
    return true;
}

bool BarSlide::close() {
    if (sliding_ || !shown_)
        return false;
    sliding_ = true;
    return true;
}

BarSlide::Step BarSlide::tick(std::int32_t top) {
    if (!sliding_)
        return {top, false, false};
    if (!shown_) {
        top += m_.step;
        if (top >= 0) {
            sliding_ = false;
            shown_ = true;
            return {top, true, false};
        }
        return {top, false, false};
    }
    top -= m_.step;
    if (top < m_.parkTop) {
        sliding_ = false;
        shown_ = false;
        return {top, true, true};
    }
    return {top, false, false};
}
