// Drawing the dial layer and the hands over it.
#include "app/form1.h"

#include "clock/geometry.h"
#include "platform/canvas.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QCheckBox>

namespace {

void centredText(Canvas &c, TPoint p, const QString &text) {
    const int w = c.textWidth(text);
    const int h = c.textHeight(text);
    c.textOut(p.x - w / 2, p.y - h / 2, text);
}

} // namespace

void TForm1::syoki() {
    const DialMeasures m = dialMeasures(size);
    const TPoint centre{m.centre, m.centre};
    Canvas c(Image1->image());
    // A fresh dial layer has no start-time marker.
    startMarker = StartMarker::None;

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

void TForm1::CreateClock() {
    followHalfOfDay();
    {
        Canvas c(Image2->image());
        c.copyFrom(Image1->image());

        const HandLine hour = hourHandLine(size, ji, fun);
        c.penColor = Panel3->color();
        c.penWidth = hour.width;
        c.line(hour.tail, hour.tip);
        jix = hour.tip.x;
        jiy = hour.tip.y;

        // The minute hand lies over the hour hand where they cross.
        const HandLine minute = minuteHandLine(size, fun);
        c.penColor = Panel4->color();
        c.penWidth = minute.width;
        c.line(minute.tail, minute.tip);
        fux = minute.tip.x;
        fuy = minute.tip.y;
    }
    {
        Canvas c(Image3->image());
        c.copyFrom(Image2->image());
    }
    Image3->refresh();
    drawReadout();
}
