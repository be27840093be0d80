// SPDX-License-Identifier: GPL-3.0-or-later
#include "elapsed/marker_colour.h"

TColor lightenedColour(TColor c) {
    // Split as signed integers, as the swatch colour is read: for any RGB value
    // this is the plain byte split.
    const TColor r = c % 256;
    const TColor g = (c % 65536) / 256;
    const TColor b = c / 65536;
    const auto lighten = [](TColor x) { return x + ((255 - x) * 8) / 10; };
    return lighten(r) + 256 * lighten(g) + 65536 * lighten(b);
}
