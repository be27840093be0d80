// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A point in dial coordinates: (0, 0) at the picture's top-left corner, y down.
struct TPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};
