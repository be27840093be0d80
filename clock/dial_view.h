// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/coverage.h"
#include "clock/coverage_cache.h"
#include "clock/dial_look.h"
#include "clock/hand_coverage.h"
#include "types/tpoint.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Picture;
struct HandLine;

// The dial on the screen: a layer with the face (and whatever is laid on the
// face under the hands), and the hands composed over it. The layer is kept, so
// a step of the hands needs it back only where the hands lay.
class DialView {
public:
    // `layer` holds the face, `screen` is the dial the child sees; both of
    // the dial's size.
    DialView(Picture *layer, Picture *screen);

    // The face alone, on a dial of side `size`: ground, minute numbers, disc,
    // ticks and numerals. The next composition is a full one.
    void paintFace(std::int32_t size, const DialLook &look);
    // The layer, for what lies on the face under the hands.
    QImage &layer();
    // The layer was drawn on: the next composition is a full one.
    void layerChanged() { layerChanged_ = true; }
    // The layer was drawn on only within `spans` (device pixels, in row
    // order): the next composition works on those pixels and the hands'.
    void layerChangedWithin(const std::vector<RowSpan> &spans);

    // What the canvas covers when it strokes `line` on the dial, drawn once
    // and kept with the hands' coverages.
    std::shared_ptr<const Coverage> lineCoverage(const HandLine &line);

    struct Tips {
        TPoint hour;
        TPoint minute;
    };
    // The hands at ji:fun laid over the layer on the screen, repainting only
    // where they moved unless the layer changed; the tips where they now stand.
    Tips compose(std::int32_t size, std::int32_t ji, std::int32_t fun, const DialLook &look);

    // Drops the kept coverages, so that every hand is stroked afresh.
    void forgetCoverages() { coverages_.clear(); }
    // How many hands it has stroked to take their coverage.
    std::uint64_t strokesTaken() const { return strokes_; }

private:
    Picture *layer_;
    Picture *screen_;
    bool layerChanged_ = true;
    // Where the layer changed since the last composition, when not all over.
    std::vector<RowSpan> layerChangedIn_;
    std::vector<Layer> shownHands_; // the hour hand, then the minute hand
    // Each hand's coverage by its tail, tip and width, and where a new one is
    // stroked.
    CoverageCache<std::array<std::int32_t, 5>> coverages_;
    HandCoverageMaker maker_;
    std::uint64_t strokes_ = 0;
};
