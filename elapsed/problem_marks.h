// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/coverage.h"
#include "clock/dial_look.h"
#include "elapsed/elapsed_sector.h"
#include "quiz/setting_hands.h"

#include <cstdint>
#include <vector>

class DialView;

// The quiz's own start marker and shaded span on the dial's face, for a problem
// of 時間の計算: laid as the elapsed time's marker and shading are, the pale
// copy of the hands from the kept hand coverages and the shade over the face,
// under the live hands; put away with the problem. The child's own start time,
// its marker and its count (ElapsedTracker) are never touched: the quiz shows
// the face without them.
//
// The marks are laid over the face only where they lie, and taken off by
// putting back the face's own pixels there: the next composition and repaint
// work on those pixels alone, and the face is not painted again. The bare face
// is kept for that from the first problem on while it stands, in stretches of
// one colour (a few per cent of the dial picture), and let go when the quiz is
// left or the face is painted afresh. Beside it, over the same time, the face
// shaded whole in the span's direction (one dial picture): the span's wholly
// shaded middle is copied from it rather than shaded pixel by pixel at every
// problem.
class ProblemMarks {
public:
    explicit ProblemMarks(DialView &dial)
        : dial_(dial) {}

    // The marker at `marker` and `sector` shaded on the face, in place of an
    // earlier problem's.
    void show(ClockTime marker, const ElapsedSector &sector, std::int32_t size,
              const DialLook &look);
    // Takes them off the face; true when they were there.
    bool putAway();
    // The face was painted afresh (a colour or an option changed): they are
    // laid on it again while their problem lasts.
    void faceRepainted(std::int32_t size, const DialLook &look);
    // No problem is to come for now (the quiz is left): the kept face goes,
    // unless marks are still on.
    void forgetFace();
    bool shown() const { return shown_; }

private:
    void lay(std::int32_t size, const DialLook &look);
    void takeOff();
    void dropFace();

    DialView &dial_;
    bool shown_ = false;
    ClockTime marker_;
    ElapsedSector sector_;
    // Where the marks lie on the layer (device pixels, in row order, apart).
    std::vector<RowSpan> reach_;
    // The bare face under them, row by row, while it stands: each stretch of
    // one colour by its length, the rest pixel by pixel; and where each row
    // begins.
    std::vector<std::uint32_t> face_;
    std::vector<std::size_t> faceRows_;
    // The bare face shaded whole, in the direction of shadedForward_.
    QImage shadedFace_;
    bool shadedForward_ = true;
};
