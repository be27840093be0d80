// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/tcolor.h"

#include <QImage>
#include <QString>

#include <cstdint>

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
// colour, only a little darker.
void paintElapsedSector(QImage &dial, std::int32_t size, const ElapsedSector &sector);
