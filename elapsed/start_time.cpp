// The start-time marker and the elapsed counter.
#include "app/form1.h"

#include "clock/geometry.h"
#include "elapsed/elapsed_count.h"
#include "elapsed/marker_colour.h"
#include "platform/canvas.h"
#include "platform/panel.h"
#include "platform/picture.h"

void TForm1::wireElapsed() {
    connect(Panel6, &Panel::clicked, this, &TForm1::Panel6Click);
}

void TForm1::countElapsedStep() {
    mfun += elapsedMinutesDelta(mji);
}

void TForm1::drawStartMarker() {
    // The same lines as the live hands, only paler: the marker lies exactly
    // under them until the hands move away.
    const DialMeasures m = dialMeasures(size);
    const TPoint centre{m.centre, m.centre};
    Canvas c(Image1->image());

    const int hour = hourHandAngle(ji, fun);
    c.penColor = lightenedColour(Panel3->color());
    c.penWidth = m.hourWidth;
    TPoint from = PolarPoint(centre, m.hourTail, hour + 180);
    TPoint to = PolarPoint(centre, m.hourTip, hour);
    c.moveTo(from.x, from.y);
    c.lineTo(to.x, to.y);

    const int minute = minuteHandAngle(fun);
    c.penColor = lightenedColour(Panel4->color());
    c.penWidth = m.minuteWidth;
    from = PolarPoint(centre, m.minuteTail, minute + 180);
    to = PolarPoint(centre, m.minuteTip, minute);
    c.moveTo(from.x, from.y);
    c.lineTo(to.x, to.y);
}

void TForm1::Panel6Click() {
    if (Panel6->Tag == 0) {
        Panel6->Tag = 1;
        Panel6->setCaption(QStringLiteral("時刻の解除"));
        drawStartMarker();
        // The counter starts afresh, and no step recorded before counts.
        mji = 0;
        mfun = 0;
        // The dial is not recomposed: the marker shows from the next hand step.
        drawReadout();
    } else {
        Panel6->Tag = 0;
        Panel6->setCaption(QStringLiteral("時刻のセット"));
        drawReadout();
        syoki();
        CreateClock();
    }
}
