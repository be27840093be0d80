// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging the hands and sliding the dial.
#include "app/form1.h"

#include "clock/geometry.h"
#include "clock/half_of_day.h"
#include "manipulation/box_zones.h"
#include "manipulation/hand_drag.h"
#include "platform/last_release.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/screen.h"
#include "quiz/quiz_session.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

void TForm1::wireManipulation() {
    connect(Image3, &Picture::mouseDown, this, &TForm1::Image3MouseDown);
    connect(Image3, &Picture::mouseMove, this, &TForm1::Image3MouseMove);
    connect(Image3, &Picture::mouseUp, this, &TForm1::Image3MouseUp);
    connect(Image4, &Picture::mouseDown, this, &TForm1::Image4MouseDown);
    connect(Image4, &Picture::mouseMove, this, &TForm1::Image4MouseMove);
    connect(Image4, &Picture::mouseUp, this, &TForm1::Image4MouseUp);
    connect(Panel5, &Panel::mouseDown, this, &TForm1::Panel5MouseDown);
    connect(Panel5, &Panel::mouseMove, this, &TForm1::Panel5MouseMove);
    connect(Panel5, &Panel::mouseUp, this, &TForm1::Panel5MouseUp);
    Image3->installEventFilter(this);
    // Every drag ends when the last button goes up, also when Qt lost that
    // release on its way to the control.
    new LastRelease(this, [this] { endDrags(); });

    // Every move of a held hand counts: a fast spin crosses 12 o'clock between
    // two moves, and a dropped move would carry the hour the wrong way. The
    // platform switches motion compression on while the application object is
    // built, so it is switched off here, after that.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    clockFrame = new QTimer(this);
    clockFrame->setSingleShot(true);
    clockFrame->setTimerType(Qt::PreciseTimer);
    connect(clockFrame, &QTimer::timeout, this, &TForm1::drawPendingClock);
}

void TForm1::requestClock() {
    clockPending = true;
    if (clockFrame->isActive())
        return;
    // Right away after a pause, else one frame after the last drawing.
    const QScreen *s = screen();
    const qreal hz = s && s->refreshRate() > 1 ? s->refreshRate() : 60.0;
    const qint64 frame = qRound(1000.0 / hz);
    const qint64 since = lastClock.isValid() ? lastClock.elapsed() : frame;
    clockFrame->start(static_cast<int>(std::max<qint64>(0, frame - since)));
}

void TForm1::drawPendingClock() {
    if (clockPending)
        CreateClock();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    // Qt turns a touch on the dial into mouse events from the touch screen.
    if (watched == Image3 && event->type() == QEvent::MouseButtonPress) {
        const QInputDevice *device = static_cast<QMouseEvent *>(event)->device();
        dialPressedByFinger = device && device->type() == QInputDevice::DeviceType::TouchScreen;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::Image3MouseDown(Qt::MouseButton, int X, int Y) {
    if (dialPressedByFinger) {
        // A finger takes the one hand it lies on, anywhere along the shaft,
        // but none at the centre, where the dial slides as away from the hands.
        const TPoint centre{size / 2, size / 2};
        const std::int32_t dx = X - centre.x, dy = Y - centre.y;
        const std::int32_t r = fingerCentre(size);
        const FingerHold hold =
            dx * dx + dy * dy < r * r
                ? FingerHold::None
                : fingerHold({X, Y}, centre, {jix, jiy}, {fux, fuy}, fingerReach(size));
        // A finger lies beside the hand rather than on its line: the hand
        // keeps its angle to the finger, and does not turn to it.
        const std::int32_t pointer = PointerAngle(centre, X, Y);
        switch (hold) {
        case FingerHold::Hour:
            moji = true;
            fingerGrip = hourHandAngle(ji, fun) - pointer;
            return;
        case FingerHold::Minute:
            mofu = true;
            fingerGrip = minuteHandAngle(fun) - pointer;
            return;
        case FingerHold::None:
            md = kDragMove;
            mx = X;
            return;
        }
    }
    // A hand is taken only strictly within 10 pixels of its tip; when both tips
    // are that close, both are held and the hour hand moves. It turns to the
    // pointer's angle, which the tip's few pixels keep close to its own.
    if (jix - 10 < X && X < jix + 10 && jiy - 10 < Y && Y < jiy + 10)
        moji = true;
    if (fux - 10 < X && X < fux + 10 && fuy - 10 < Y && Y < fuy + 10)
        mofu = true;
    if (!moji && !mofu) {
        md = kDragMove;
        mx = X;
    }
}

void TForm1::Image3MouseMove(int X, int Y) {
    const TPoint centre{size / 2, size / 2};
    // The quiz's hands run to their target untouched, even if held since before;
    // set by the child as an answer, they wait for a problem.
    if ((moji || mofu) && !quizSession->handsMovable())
        return;
    // A hand step is recorded and counted at once, and drawn with the next
    // frame: until then the clock on the screen, and the tips a press is
    // judged by, are those of the last drawing.
    const std::int32_t pointer = PointerAngle(centre, X, Y);
    const std::int32_t angle = dialPressedByFinger ? grippedAngle(pointer, fingerGrip) : pointer;
    if (moji) {
        const HourDrag step = hourDrag(angle, ji, fun);
        if (!step.changed)
            return;
        stepHands(step.ji, fun, step.code, step.minutes);
        coverReadout();
        requestClock();
        return;
    }
    if (mofu) {
        const MinuteDrag step = minuteDrag(angle, ji, fun);
        if (!step.changed)
            return;
        stepHands(step.ji, step.fun, step.code, step.minutes);
        coverReadout();
        requestClock();
        return;
    }
    if (!CheckBox3->isChecked() && md == kDragMove) {
        // X is measured from the dial's own edge, so shifting by X - mx keeps
        // the pressed point under the pointer. Nothing is redrawn.
        const int left = clampDialLeft(Image3->x() + X - mx, screenSize().width(), Image3->width());
        Image3->move(left, Image3->y());
        // The start-time button keeps to its corner of the dial.
        RadioGroup4Click();
    }
    // The dial covers the whole height, so the bar's top-edge test must run here too.
    barPointerMoved(Y);
}

void TForm1::stepHands(std::int32_t newJi, std::int32_t newFun, std::int32_t code,
                       std::int32_t minutes) {
    // 午前 and 午後 follow the way the hands went, which a comparison of two
    // drawn times cannot tell once several steps lie between them.
    if (passesTwelveGoing(ji, fun, minutes))
        afternoon = !afternoon;
    ji = newJi;
    fun = newFun;
    halfDayJi = ji;
    halfDayFun = fun;
    mji = code;
    if (Panel6->Tag == 1)
        countElapsedStep(minutes);
}

void TForm1::Image3MouseUp(Qt::MouseButton, int, int) {
    // The hand is let go where the child sees it.
    drawPendingClock();
    const bool handHeld = moji || mofu;
    moji = false;
    mofu = false;
    md = kDragNone;
    if (handHeld)
        handReleased();
}

bool TForm1::event(QEvent *event) {
    // A modal window takes the pointer, its release included: every drag ends
    // as it opens, so that after OK nothing follows a pointer with no button held.
    if (event->type() == QEvent::WindowBlocked)
        endDrags();
    return QWidget::event(event);
}

void TForm1::endDrags() {
    moji = false;
    mofu = false;
    md = kDragNone;
    surfaceHeld = false;
    readoutTap.cancel();
}
