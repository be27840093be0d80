// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/coverage.h"
#include "clock/coverage_cache.h"
#include "clock/readout_layout.h"

#include <QFontMetrics>
#include <QFontMetricsF>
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
#include <utility>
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
    // Its measure refers to the box itself.
    ReadoutBox(const ReadoutBox &) = delete;
    ReadoutBox &operator=(const ReadoutBox &) = delete;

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
    // box shows already costs nothing, and every text is laid over character
    // by character from what was kept of each character's first drawing.
    void draw(Content content);

    bool covered() const { return covered_; }
    void setCovered(bool covered) { covered_ = covered; }

    // Drops the kept coverages, so that every text is written afresh.
    void forgetCoverages() {
        coverages_.clear();
        layouts_.clear();
        advances_.clear();
    }

private:
    // One character of a line, by where its text starts: the line's corner
    // moved on by the advance of the characters before it (logical pixels).
    struct Glyph {
        QChar c;
        std::int32_t points;
        double x;
        double y;
    };
    struct Layout {
        QList<ReadoutLine> lines;
        std::vector<Glyph> glyphs;
    };
    // Where the lines of `content` and their characters stand in the box as
    // it now is, worked out once for each content and box.
    const Layout &layout(const ReadoutContent &content);
    // What the canvas covers when it writes `g` in the box, drawn once.
    std::shared_ptr<const Coverage> coverage(const Glyph &g);
    // The face's metrics at a size, made once: finding the face for a size
    // costs about as much as measuring a text in it.
    const QFontMetrics &metrics(std::int32_t points);
    const QFontMetricsF &metricsF(std::int32_t points);

    Picture *picture_;
    Picture *dial_;
    bool covered_ = false;
    std::map<std::int32_t, QFontMetrics> metrics_;
    std::map<std::int32_t, QFontMetricsF> metricsF_;
    // The box's lines measured in its face, as the canvas measures them.
    TextMeasure measure_;

    // What the picture shows: its box is grey but where its characters'
    // pixels lie, and so is all else of it that was ever drawn; the rest has
    // never been seen and never will be before a box of a new size is filled.
    struct Shown {
        QList<ReadoutLine> lines;
        QSize box;
        std::vector<std::shared_ptr<const Coverage>> glyphs;
    };
    std::optional<Shown> shown_;
    // The layouts by what the box says and the box's size, and the advance of
    // each beginning of a line by its size.
    std::map<std::tuple<QString, std::int32_t, QString, bool, int, int>, Layout> layouts_;
    std::map<std::pair<std::int32_t, QString>, double> advances_;
    // The picture the characters are written on to take their coverage, and
    // those coverages by character, size and place.
    QImage scratch_;
    CoverageCache<std::tuple<char16_t, std::int32_t, double, double>> coverages_;
};
