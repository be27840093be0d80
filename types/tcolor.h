// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <cstdint>

// A colour as the settings file and the hand swatches hold it: $00BBGGRR,
// red in the low byte.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGray = 0x808080;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clPaleBlue = 0xFFFBF0;
constexpr TColor clMedGray = 0xA0A0A0;
constexpr TColor clMoneyGreen = 0xC0DCC0;

constexpr TColor rgbColor(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

inline QColor toQColor(TColor c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline TColor fromQColor(const QColor &c) {
    return rgbColor(c.red(), c.green(), c.blue());
}
