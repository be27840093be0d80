// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The bar's sizes on a screen: as designed on a screen up to 1080 pixels high,
// and in proportion on a taller one, so that its controls and texts keep their
// share of the screen. Its park position, its slide's step and the height
// below which the pointer sends it away grow with it, so that the bar never
// slides away under the teacher's pointer and takes as long to come down.
struct BarMeasures {
    double scale = 1.0;
    std::int32_t height = 65;      // the bar's height
    std::int32_t parkTop = -65;    // where start-up parks the bar, just above the screen
    std::int32_t step = 2;         // pixels per tick
    std::int32_t touchBelow = 10;  // y < touchBelow brings the bar down
    std::int32_t leaveAbove = 100; // y > leaveAbove sends it back up
};

// The measures for a screen `screenHeight` pixels high.
BarMeasures barMeasures(std::int32_t screenHeight);

// The settings bar's slide. The bar waits above the screen and slides down when
// the pointer touches the top edge, and back up when it moves well below. It has
// a state of its own, so no quiz step can stop it part-way or keep it from
// sliding: the window gives it a timer of its own and calls tick() on each tick.
class BarSlide {
public:
    static constexpr std::int32_t kStep = 2;         // pixels per tick, as designed
    static constexpr std::int32_t kIntervalMs = 5;   // between ticks
    static constexpr std::int32_t kStartTop = -65;   // the park position, as designed
    static constexpr std::int32_t kTouchBelow = 10;  // y < 10 brings the bar down
    static constexpr std::int32_t kLeaveAbove = 100; // y > 100 sends it back up

    struct Step {
        std::int32_t top;  // the bar's new top edge
        bool finished;     // the slide has come to rest: stop the timer
        bool firstTabBack; // the bar is hidden again: make the first tab active
    };

    BarSlide() = default;
    explicit BarSlide(const BarMeasures &measures)
        : m_(measures) {}

    const BarMeasures &measures() const { return m_; }

    // A pointer move at y pixels from the window's top edge. Returns true when it
    // starts a slide; the window then starts the bar's timer. During a slide
    // nothing changes, so a move the other way never reverses it.
    bool pointerMoved(std::int32_t y);

    // A key asks for the bar: down when it rests hidden, up when it rests
    // shown. Returns true when that starts a slide; a slide under way runs on.
    bool open();
    bool close();

    // One tick of a slide, from the bar's current top edge. The bar comes to rest
    // shown at the first top >= 0 (1 from the resting places as designed) and
    // hidden at the first top above the park position (-67 as designed).
    // Outside a slide the bar stays where it is.
    Step tick(std::int32_t top);

    bool shown() const { return shown_; }
    bool sliding() const { return sliding_; }
    // At rest above the screen: no slide, not shown.
    bool parked() const { return !shown_ && !sliding_; }

private:
    BarMeasures m_;
    bool shown_ = false;
    bool sliding_ = false;
};
