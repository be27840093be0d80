// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/hand_coverage.h"

#include "clock/geometry.h"
#include "platform/canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Room on every side of a hand's reach beyond its length and width: the
// antialiased edge and the rounding of the reach to whole pixels.
constexpr int kSpare = 8;

// Makes black again the pixels of `band` that `coverage` has runs on, the
// band showing the picture's pixels from `origin` on.
void blackenRuns(QImage &band, const Coverage &coverage, QPoint origin) {
    uchar *bits = band.bits();
    const qsizetype stride = band.bytesPerLine();
    for (const Coverage::Run &run : coverage.runs()) {
        auto *line = reinterpret_cast<QRgb *>(bits + (run.y - origin.y()) * stride);
        std::fill_n(line + (run.x - origin.x()), run.length, qRgb(0, 0, 0));
    }
}

} // namespace

Coverage HandCoverageMaker::make(const HandLine &hand, QSize picture, qreal dpr) {
    // All that the stroke can reach on the picture, row by row.
    std::vector<RowSpan> reach;
    int left = INT_MAX;
    int right = INT_MIN;
    for (RowSpan s : barReach(QPointF(hand.tail.x, hand.tail.y), QPointF(hand.tip.x, hand.tip.y),
                              hand.width, dpr)) {
        s.from = std::max(s.from, 0);
        s.to = std::min(s.to, picture.width());
        if (s.y < 0 || s.y >= picture.height() || s.from >= s.to)
            continue;
        left = std::min(left, s.from);
        right = std::max(right, s.to);
        reach.push_back(s);
    }
    if (reach.empty())
        return {};
    const QPoint origin(left, reach.front().y);
    const QSize needed(right - origin.x(), reach.back().y + 1 - origin.y());
    if (band_.width() < needed.width() || band_.height() < needed.height() ||
        band_.devicePixelRatio() != dpr) {
        // Made once, large enough for the hand at any angle: a band grown to
        // each new angle's box would be a fresh picture, its pages cleared by
        // the system, at many of a first round's strokes.
        const int side =
            static_cast<int>(std::ceil(
                (std::hypot(hand.tip.x - hand.tail.x, hand.tip.y - hand.tail.y) + hand.width) *
                dpr)) +
            kSpare;
        const QSize keep = band_.devicePixelRatio() == dpr ? band_.size() : QSize();
        band_ = QImage(needed.expandedTo(QSize(side, side)).expandedTo(keep), QImage::Format_RGB32);
        band_.setDevicePixelRatio(dpr);
        band_.fill(Qt::black);
    }
    for (RowSpan &s : reach) {
        s.y -= origin.y();
        s.from -= origin.x();
        s.to -= origin.x();
    }
    // White on black: the rasterizer's cover of each pixel, whatever the
    // colour the hand is laid over in later. The band is black between
    // strokes, so only the pixels a stroke touched are made black again.
    {
        Canvas c(band_);
        c.setDeviceOrigin(origin);
        c.penColor = clWhite;
        c.penWidth = hand.width;
        c.line(hand.tail, hand.tip);
    }
    Coverage coverage = Coverage::fromDrawing(band_, reach, origin);
    blackenRuns(band_, coverage, origin);
    return coverage;
}
