// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/coverage.h"
#include "types/tcolor.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// The part of the dial that the minute hand has swept since the start time,
// within the round it is in: from the clock angle `from`, `sweep` degrees on
// (clockwise, forwards) or back (negative). Whole rounds are counted apart,
// so a sweep lies between -354 and 354 degrees; 0 shades nothing, and is
// always held as {0, 0}, so that two equal sectors shade the same pixels.
struct ElapsedSector {
    std::int32_t from = 0;
    std::int32_t sweep = 0;
    bool isEmpty() const { return sweep == 0; }
    friend bool operator==(const ElapsedSector &, const ElapsedSector &) = default;
};

// The sector for a start time whose minute hand stood at `startFun`, after
// `elapsedMinutes` counted (negative when the hands went back).
ElapsedSector elapsedSector(std::int32_t startFun, std::int32_t elapsedMinutes);

// The whole rounds of the minute hand in the count, either way.
std::int32_t elapsedWholeHours(std::int32_t elapsedMinutes);

// What the hours beside the start-time button say: "2時間", as the readout
// writes hours, or nothing under an hour.
QString elapsedHoursText(std::int32_t elapsedMinutes);

// The shading of time gone forwards, and of time gone back.
TColor sectorColour(bool forward);

// Shades `sector` of the dial disc on `dial`, a dial layer of side `size`
// (logical pixels). The shade multiplies what lies there, so the white face
// takes the pale colour while the ticks stay black and the numerals keep their
// colour, only a little darker. Each device pixel's share of the sector is
// worked out from its own centre alone, so that any part of the dial shaded
// again comes out as the whole shaded at once.
void paintElapsedSector(QImage &dial, std::int32_t size, const ElapsedSector &sector);

// The device pixels of a dial layer of side `size` at `dpr` that can differ
// between the dial shaded by `was` and shaded by `now`: for a step of the hand
// little more than the wedge between its old and new places.
std::vector<RowSpan> sectorChangeReach(std::int32_t size, qreal dpr, const ElapsedSector &was,
                                       const ElapsedSector &now);

// Every pixel of `face` multiplied by the shade of time gone forwards (or
// back), as the middle of a sector is shaded.
QImage wholeFaceShaded(const QImage &face, bool forward);

// Puts `face` back into `dial` over `spans` (device pixels, in row order),
// shaded by `sector` as paintElapsedSector shades it; both are of one size,
// format and density. `shadedFace`, when given, is wholeFaceShaded(face) in the
// sector's direction: the wholly shaded pixels are then copied from it.
void shadeSpans(QImage &dial, const QImage &face, std::int32_t size, const ElapsedSector &sector,
                const std::vector<RowSpan> &spans, const QImage *shadedFace = nullptr);
