// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/dial_look.h"
#include "elapsed/elapsed_sector.h"
#include "quiz/setting_hands.h"

#include <cstdint>

class DialView;

// The quiz's own start marker and shaded span on the dial's face, for a problem
// of 時間の計算: laid as the elapsed time's marker and shading are, the pale
// copy of the hands from the kept hand coverages and the shade over the face,
// under the live hands; put away with the problem. The child's own start time,
// its marker and its count (ElapsedTracker) are never touched: the quiz shows
// the face without them.
class ProblemMarks {
public:
    explicit ProblemMarks(DialView &dial)
        : dial_(dial) {}

    // The marker at `marker` and `sector` shaded, on a face painted afresh
    // (which drops an earlier problem's).
    void show(ClockTime marker, const ElapsedSector &sector, std::int32_t size,
              const DialLook &look);
    // Paints the face afresh without them; true when they were there.
    bool putAway(std::int32_t size, const DialLook &look);
    // The face was painted afresh (a colour or an option changed): they are
    // laid on it again while their problem lasts.
    void faceRepainted(std::int32_t size, const DialLook &look);
    bool shown() const { return shown_; }

private:
    void lay(std::int32_t size, const DialLook &look);

    DialView &dial_;
    bool shown_ = false;
    ClockTime marker_;
    ElapsedSector sector_;
};
