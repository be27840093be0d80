// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/reading.h"

#include <QString>
#include <cstdint>

// What the readout box says and how large: the time of day, or while a start
// time is set the time elapsed since it.
struct ReadoutText {
    QString text;
    std::int32_t points;
    friend bool operator==(const ReadoutText &, const ReadoutText &) = default;
};

// With HalfPast::Han half past reads 3時半; the elapsed time keeps its
// minutes (30分, 1時間30分).
ReadoutText readoutText(std::int32_t ji, std::int32_t fun, std::int32_t elapsedMinutes,
                        std::int32_t tsize, bool startTimeSet,
                        HalfPast halfPast = HalfPast::Minutes);
