#include "elapsed/elapsed_count.h"

std::int32_t elapsedMinutesDelta(std::int32_t directionCode) {
    switch (directionCode) {
    case 1:
        return 60;
    case 2:
        return -60;
    case 3:
        return 1;
    case 4:
        return -1;
    default:
        return 0;
    }
}
