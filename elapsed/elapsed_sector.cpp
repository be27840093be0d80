// SPDX-License-Identifier: GPL-3.0-or-later
#include "elapsed/elapsed_sector.h"

#include "clock/geometry.h"

#include <QPainter>

#include <cstdlib>

ElapsedSector elapsedSector(std::int32_t startFun, std::int32_t elapsedMinutes) {
    // Worked in 64 bits: the count's magnitude fits even at its lowest value.
    const std::int64_t minutes = elapsedMinutes;
    const std::int32_t part = static_cast<std::int32_t>(std::llabs(minutes) % 60);
    if (part == 0)
        return {};
    return {minuteHandAngle(startFun), (minutes > 0 ? part : -part) * 6};
}

std::int32_t elapsedWholeHours(std::int32_t elapsedMinutes) {
    return static_cast<std::int32_t>(std::llabs(static_cast<std::int64_t>(elapsedMinutes)) / 60);
}

QString elapsedHoursText(std::int32_t elapsedMinutes) {
    const std::int32_t hours = elapsedWholeHours(elapsedMinutes);
    return hours == 0 ? QString() : QString::number(hours) + QStringLiteral("時間");
}

TColor sectorColour(bool forward) {
    // Both pale enough that black ticks, the coloured numerals and the hands
    // stand out on them, and apart in hue along yellow-blue, which children
    // with the common red-green colour blindness still tell apart: a warm
    // apricot for time gone on, a cool sky blue for time gone back.
    return forward ? rgbColor(255, 226, 160) : rgbColor(196, 228, 255);
}

void paintElapsedSector(QImage &dial, std::int32_t size, const ElapsedSector &sector) {
    if (sector.isEmpty())
        return;
    const DialMeasures m = dialMeasures(size);
    QPainter p(&dial);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(sectorColour(sector.sweep > 0)));
    // The disc's own box, as the canvas inscribes an ellipse; Qt counts angles
    // in sixteenths of a degree, anticlockwise from 3 o'clock.
    const QRectF disc = QRectF(m.discFrom, m.discFrom, m.discTo - m.discFrom, m.discTo - m.discFrom)
                            .adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawPie(disc, (90 - sector.from) * 16, -sector.sweep * 16);
}
