// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pixel-for-pixel comparison of two pictures, for a failure message.
#include <QImage>
#include <QPoint>
#include <QString>

// Empty when the two pictures agree; else how many pixels differ, and the
// first of them with both colours.
inline QString difference(const QImage &gotPicture, const QImage &expectedPicture) {
    if (gotPicture.size() != expectedPicture.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(gotPicture.width())
            .arg(gotPicture.height())
            .arg(expectedPicture.width())
            .arg(expectedPicture.height());
    // Compared a row at a time as 32-bit pixels, whatever the pictures hold.
    const auto asRgb = [](const QImage &i) {
        return i.depth() == 32 ? i : i.convertToFormat(QImage::Format_ARGB32);
    };
    const QImage got = asRgb(gotPicture);
    const QImage expected = asRgb(expectedPicture);
    int count = 0;
    QPoint first;
    for (int y = 0; y < got.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(got.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < got.width(); ++x) {
            if (a[x] != b[x] && count++ == 0)
                first = QPoint(x, y);
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): %4, expected %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(got.pixel(first), 8, 16)
        .arg(expected.pixel(first), 8, 16);
}
