// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Direction of one recorded hand step; the elapsed counter turns it into minutes.
enum HandStep : std::int32_t {
    kHourForward = 1,
    kHourBack = 2,
    kMinuteForward = 3,
    kMinuteBack = 4,
};
