// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The settings bar's slide. The bar waits above the screen and slides down when
// the pointer touches the top edge, and back up when it moves well below. It has
// a state of its own, so no quiz step can stop it part-way or keep it from
// sliding: the window gives it a timer of its own and calls tick() on each tick.
class BarSlide {
public:
    static constexpr std::int32_t kStep = 2;         // pixels per tick
    static constexpr std::int32_t kIntervalMs = 5;   // between ticks
    static constexpr std::int32_t kStartTop = -65;   // where start-up parks the bar
    static constexpr std::int32_t kTouchBelow = 10;  // y < 10 brings the bar down
    static constexpr std::int32_t kLeaveAbove = 100; // y > 100 sends it back up

    struct Step {
        std::int32_t top;  // the bar's new top edge
        bool finished;     // the slide has come to rest: stop the timer
        bool firstTabBack; // the bar is hidden again: make the first tab active
    };

    // A pointer move at y pixels from the window's top edge. Returns true when it
    // starts a slide; the window then starts the bar's timer. During a slide
    // nothing changes, so a move the other way never reverses it.
    bool pointerMoved(std::int32_t y);

    // One tick of a slide, from the bar's current top edge. The bar comes to rest
    // shown at the first top >= 0 (1 from the resting places) and hidden at the
    // first top below -65 (-67). Outside a slide the bar stays where it is.
    Step tick(std::int32_t top);

    bool shown() const { return shown_; }
    bool sliding() const { return sliding_; }

private:
    bool shown_ = false;
    bool sliding_ = false;
};
