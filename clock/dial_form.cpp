// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the dial layer and the hands over it.
#include "app/form1.h"

#include "clock/coverage.h"
#include "clock/geometry.h"
#include "platform/canvas.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QTimer>

#include <algorithm>

namespace {

// Height of the bands a hand step repaints, in logical pixels.
constexpr int kBandHeight = 16;

void centredText(Canvas &c, TPoint p, const QString &text) {
    const int w = c.textWidth(text);
    const int h = c.textHeight(text);
    c.textOut(p.x - w / 2, p.y - h / 2, text);
}

} // namespace

void TForm1::syoki() {
    // A fresh dial layer has no start-time marker, and no shading yet: the
    // next composition shades it if the elapsed time is to be shown.
    startMarker = StartMarker::None;
    paintDialFace();
    shownSector = {};
    dialFace = sectorInUse() ? Image1->image().copy() : QImage();
    dialLayerChanged = true;
}

void TForm1::paintDialFace() {
    const DialMeasures m = dialMeasures(size);
    const TPoint centre{m.centre, m.centre};
    Canvas c(Image1->image());

    c.brushColor = clBlack;
    c.brushClear = false;
    c.fillRect(QRect(0, 0, size, size));

    const int numbers = RadioGroup1->itemIndex();
    if (numbers != 0) {
        c.penColor = clBlack;
        c.penWidth = 2;
        c.brushColor = clPaleBlue;
        c.brushClear = false;
        c.ellipse(0, 0, size, size);
        c.fontColor = Panel4->color();
        c.brushClear = true;
        if (numbers == 1) {
            c.fontPoints = m.minuteNumberFont5;
            for (int i = 0; i < 12; ++i)
                centredText(c, PolarPoint(centre, m.minuteNumberRadius, 30 * i),
                            QString::number(5 * i));
        } else {
            c.fontPoints = m.minuteNumberFont1;
            for (int i = 0; i < 60; ++i)
                centredText(c, PolarPoint(centre, m.minuteNumberRadius, 6 * i), QString::number(i));
        }
    }

    c.penColor = clBlack;
    c.penWidth = 1;
    c.brushColor = clWhite;
    c.brushClear = false;
    c.ellipse(m.discFrom, m.discFrom, m.discTo, m.discTo);

    c.penColor = clBlack;
    c.penWidth = 2;
    for (int i = 0; i < 60; ++i)
        c.line(PolarPoint(centre, m.minuteTickFrom, 6 * i),
               PolarPoint(centre, m.minuteTickTo, 6 * i));
    c.penWidth = 4;
    for (int i = 0; i < 12; ++i)
        c.line(PolarPoint(centre, m.hourTickFrom, 30 * i),
               PolarPoint(centre, m.hourTickTo, 30 * i));

    if (CheckBox2->isChecked()) {
        c.fontPoints = m.numeralFont;
        c.fontColor = Panel3->color();
        c.brushClear = true;
        for (int i = 0; i < 12; ++i)
            centredText(c, PolarPoint(centre, m.numeralRadius, 30 * i),
                        i == 0 ? QStringLiteral("12") : QString::number(i));
    }
}

std::shared_ptr<const Coverage> TForm1::handCoverage(const HandLine &hand) {
    const std::array<std::int32_t, 5> key{hand.tail.x, hand.tail.y, hand.tip.x, hand.tip.y,
                                          hand.width};
    if (auto kept = handCoverages.find(key))
        return kept;
    // Stroked in white on the black scratch picture, of the dial's size and
    // density, at the hand's own place: the rasterizer then covers each pixel
    // just as it does on the dial, whatever the colour.
    // Only what the stroke can reach, row by row, is made black and read back.
    QImage &scratch = Image2->image();
    const std::vector<RowSpan> reach =
        barReach(QPointF(hand.tail.x, hand.tail.y), QPointF(hand.tip.x, hand.tip.y), hand.width,
                 scratch.devicePixelRatio());
    fillSpans(scratch, reach, qRgb(0, 0, 0));
    {
        Canvas c(scratch);
        c.penColor = clWhite;
        c.penWidth = hand.width;
        c.line(hand.tail, hand.tip);
    }
    Coverage coverage = Coverage::fromDrawing(scratch, reach);
    if (handCoverages.size() == 0) {
        // Room for every hand position a long drag reaches, about twice the
        // dial picture.
        handCoverages.setBudget(2 * static_cast<std::size_t>(scratch.sizeInBytes()));
    }
    return handCoverages.insert(key, std::move(coverage));
}

void TForm1::CreateClock() {
    followHalfOfDay();
    followSector();
    // Whatever hand steps waited for a frame are drawn now.
    clockPending = false;
    if (clockFrame)
        clockFrame->stop();
    lastClock.start();
    const HandLine hour = hourHandLine(size, ji, fun);
    const HandLine minute = minuteHandLine(size, fun);
    // The minute hand lies over the hour hand where they cross.
    const std::vector<Layer> hands{{handCoverage(hour), toQColor(Panel3->color()).rgb()},
                                   {handCoverage(minute), toQColor(Panel4->color()).rgb()}};
    QImage &screen = Image3->image();
    const QImage &dial = Image1->image();
    QRegion changed;
    if (dialLayerChanged || shownHands.size() != hands.size()) {
        composeAll(screen, dial, hands);
        dialLayerChanged = false;
        changed = Image3->rect();
    } else {
        // Only where a hand moved is the picture worked on and repainted.
        const std::vector<QRect> bands = repaintBands(recompose(screen, dial, shownHands, hands),
                                                      screen.devicePixelRatio(), kBandHeight);
        changed.setRects(bands.data(), static_cast<int>(bands.size()));
    }
    shownHands = hands;
    jix = hour.tip.x;
    jiy = hour.tip.y;
    fux = minute.tip.x;
    fuy = minute.tip.y;
    Image3->refresh(changed);
    drawReadout();
}
