// SPDX-License-Identifier: GPL-3.0-or-later
#include "elapsed/elapsed_count.h"

#include "types/hand_step.h"

// Maps a step's direction code to signed minutes, so opposite steps cancel out; an unlisted code
// counts as 0.
std::int32_t elapsedMinutesDelta(std::int32_t directionCode) {
    switch (directionCode) {
    case kHourForward:
        return 60;
    case kHourBack:
        return -60;
    case kMinuteForward:
        return 1;
    case kMinuteBack:
        return -1;
    default:
        return 0;
    }
}
