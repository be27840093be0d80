// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/coverage.h"
#include "clock/coverage_cache.h"
#include "clock/readout_layout.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class Picture;

// What the readout box shows: the time of day, or the elapsed time while a
// start time is set, in words, with the teacher's options; and the answer
// covered by "？" until the box is tapped.
class ReadoutBox {
public:
    // The box draws on `picture`; `dial`, the dial's picture, sizes the room
    // kept for the texts' coverages.
    ReadoutBox(Picture *picture, Picture *dial);

    // What the box says, on a box of width `tsize` (which sizes the text).
    struct Content {
        std::int32_t ji = 12;
        std::int32_t fun = 0;
        std::int32_t elapsedMinutes = 0;
        bool startTimeSet = false;
        std::int32_t tsize = 0;
        ReadoutOptions options; // `covered` is ignored: the box keeps its own cover
    };
    // Draws `content`, in the box as the picture control now stands; what the
    // box shows already costs nothing, and a text shown before is laid over
    // from what was kept of its first drawing.
    void draw(Content content);

    bool covered() const { return covered_; }
    void setCovered(bool covered) { covered_ = covered; }

    // Drops the kept coverages, so that every text is written afresh.
    void forgetCoverages() {
        coverages_.clear();
        layouts_.clear();
    }

private:
    friend struct FormProbe;

    // Where the lines of `content` stand in the box as it now is, worked out
    // once for each content and box.
    const QList<ReadoutLine> &layout(const ReadoutContent &content);
    // What the canvas covers when it writes `line` in the box, drawn once.
    std::shared_ptr<const Coverage> coverage(const ReadoutLine &line);

    Picture *picture_;
    Picture *dial_;
    bool covered_ = false;

    // What the picture shows: its box is grey but where its lines' pixels lie,
    // and so is all else of it that was ever drawn; the rest has never been
    // seen and never will be before a box of a new size is filled.
    struct Shown {
        QList<ReadoutLine> lines;
        QSize box;
        // Per line: large text's coverage; small text is known only by the
        // rectangle (device pixels) it may have touched.
        std::vector<std::shared_ptr<const Coverage>> coverages;
        std::vector<QRect> pixels;
    };
    std::optional<Shown> shown_;
    // The lines by what the box says and the box's size.
    std::map<std::tuple<QString, std::int32_t, QString, bool, int, int>, QList<ReadoutLine>>
        layouts_;
    // The picture the large texts are written on to take their coverage, and
    // those coverages by text, size and place.
    QImage scratch_;
    CoverageCache<std::tuple<QString, std::int32_t, int, int>> coverages_;
};
