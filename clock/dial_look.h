// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/tcolor.h"

#include <cstdint>

// What the teacher chooses of the dial's look: the numbers around it, the
// hour numerals and the hands' colours (which also colour those numbers).
struct DialLook {
    std::int32_t minuteNumbers = 0; // 0 none, 1 every five minutes, 2 every minute
    bool hourNumerals = true;
    TColor hourColour = clBlue;
    TColor minuteColour = clRed;
    friend bool operator==(const DialLook &, const DialLook &) = default;
};
