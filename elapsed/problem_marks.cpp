// SPDX-License-Identifier: GPL-3.0-or-later
#include "elapsed/problem_marks.h"

#include "clock/coverage.h"
#include "clock/dial_view.h"
#include "clock/geometry.h"
#include "elapsed/marker_colour.h"

#include <utility>

void ProblemMarks::show(ClockTime marker, const ElapsedSector &sector, std::int32_t size,
                        const DialLook &look) {
    marker_ = marker;
    sector_ = sector;
    shown_ = true;
    dial_.paintFace(size, look);
    lay(size, look);
}

bool ProblemMarks::putAway(std::int32_t size, const DialLook &look) {
    if (!shown_)
        return false;
    shown_ = false;
    dial_.paintFace(size, look);
    return true;
}

void ProblemMarks::faceRepainted(std::int32_t size, const DialLook &look) {
    if (shown_)
        lay(size, look);
}

void ProblemMarks::lay(std::int32_t size, const DialLook &look) {
    QImage &layer = dial_.layer();
    // The shade first, the marker over it, as the elapsed time lays them.
    paintElapsedSector(layer, size, sector_);
    const std::pair<HandLine, TColor> lines[] = {
        {hourHandLine(size, marker_.ji, marker_.fun), lightenedColour(look.hourColour)},
        {minuteHandLine(size, marker_.fun), lightenedColour(look.minuteColour)}};
    for (const auto &[line, colour] : lines)
        blendCoverage(layer, *dial_.lineCoverage(line), toQColor(colour).rgb());
    dial_.layerChanged();
}
