// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/coverage.h"

#include <QImage>
#include <QSize>

struct HandLine;

// Takes what the canvas covers when it strokes a hand, from a stroke on a
// picture of its own only as large as the hand's reach: the rasterizer covers
// each pixel there just as on the whole dial, while a dial-sized scratch
// picture would be made black, read and kept in memory for every stroke.
class HandCoverageMaker {
public:
    // The pixels the canvas covers when it strokes `hand` (logical pixels) on
    // a picture of `picture` device pixels at device pixel ratio `dpr`, in
    // that picture's device pixels.
    Coverage make(const HandLine &hand, QSize picture, qreal dpr);

private:
    // Kept from stroke to stroke, as large as the longest hand so far at any
    // angle.
    QImage band_;
};
