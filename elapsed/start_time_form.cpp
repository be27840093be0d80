// SPDX-License-Identifier: GPL-3.0-or-later
// The start-time marker and the elapsed counter.
#include "app/form1.h"

#include "clock/dial_view.h"
#include "clock/geometry.h"
#include "elapsed/marker_colour.h"
#include "platform/canvas.h"
#include "platform/panel.h"
#include "platform/picture.h"

void TForm1::wireElapsed() {
    connect(Panel6, &Panel::clicked, this, &TForm1::Panel6Click);
}

void TForm1::countElapsedStep(std::int32_t minutes) {
    mfun += minutes;
}

void TForm1::drawStartMarker() {
    paintStartMarker();
    startMarker = StartMarker::OnDial;
    dialView->layerChanged();
}

void TForm1::paintStartMarker() {
    // The same lines as the live hands, only paler: the marker lies exactly
    // under them until the hands move away.
    Canvas c(dialView->layer());
    const HandLine hour = hourHandLine(size, startJi, startFun);
    c.penColor = lightenedColour(Panel3->color());
    c.penWidth = hour.width;
    c.line(hour.tail, hour.tip);
    const HandLine minute = minuteHandLine(size, startFun);
    c.penColor = lightenedColour(Panel4->color());
    c.penWidth = minute.width;
    c.line(minute.tail, minute.tip);
}

void TForm1::putStartMarkerAway() {
    if (startMarker != StartMarker::OnDial)
        return;
    syoki();
    CreateClock();
    startMarker = StartMarker::PutAway;
}

void TForm1::bringStartMarkerBack() {
    // Not when the dial layer was drawn afresh meanwhile (a colour or an
    // option changed): that drops the marker in every mode.
    if (startMarker != StartMarker::PutAway || Panel6->Tag != 1)
        return;
    drawStartMarker();
    CreateClock();
}

void TForm1::Panel6Click() {
    if (Panel6->Tag == 0) {
        Panel6->Tag = 1;
        Panel6->setCaption(QStringLiteral("時刻の解除"));
        startJi = ji;
        startFun = fun;
        drawStartMarker();
        // The counter starts afresh, and no step recorded before counts.
        mji = 0;
        mfun = 0;
        // The dial is not recomposed: the marker shows from the next hand step.
        drawReadout();
        sectorChanged();
    } else {
        Panel6->Tag = 0;
        // "の", not the "を" of the start-up caption: the button now offers to set
        // the start time again.
        Panel6->setCaption(QStringLiteral("時刻のセット"));
        drawReadout();
        syoki();
        CreateClock();
    }
}
