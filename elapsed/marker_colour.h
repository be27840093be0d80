// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/tcolor.h"

// The start-time marker's colour for a hand colour: each channel 80 % of the
// way toward 255, rounded down, so the marker reads as a faint copy of the hand.
TColor lightenedColour(TColor c);
