// SPDX-License-Identifier: GPL-3.0-or-later
#include "manipulation/dial_pointer.h"

#include "clock/geometry.h"
#include "manipulation/box_zones.h"
#include "manipulation/hand_drag.h"
#include "platform/picture.h"
#include "platform/screen.h"

#include <QEvent>
#include <QMouseEvent>

DialPointer::DialPointer(Picture *dial, std::int32_t &dragMode, std::int32_t &pressX,
                         std::function<Clock()> clock, QObject *parent)
    : QObject(parent)
    , dial_(dial)
    , dragMode_(dragMode)
    , pressX_(pressX)
    , clock_(std::move(clock)) {
    connect(dial_, &Picture::mouseDown, this,
            [this](Qt::MouseButton, int x, int y) { press(x, y); });
    connect(dial_, &Picture::mouseMove, this, &DialPointer::move);
    connect(dial_, &Picture::mouseUp, this, [this](Qt::MouseButton, int, int) { release(); });
    dial_->installEventFilter(this);
}

bool DialPointer::eventFilter(QObject *watched, QEvent *event) {
    // Qt turns a touch on the dial into mouse events from the touch screen.
    if (watched == dial_ && event->type() == QEvent::MouseButtonPress) {
        const QInputDevice *device = static_cast<QMouseEvent *>(event)->device();
        byFinger_ = device && device->type() == QInputDevice::DeviceType::TouchScreen;
    }
    return QObject::eventFilter(watched, event);
}

void DialPointer::press(int X, int Y) {
    const Clock c = clock_();
    if (byFinger_) {
        // A finger takes the one hand it lies on, anywhere along the shaft,
        // but none at the centre, where the dial slides as away from the hands.
        const TPoint centre{c.size / 2, c.size / 2};
        const std::int32_t dx = X - centre.x, dy = Y - centre.y;
        const std::int32_t r = fingerCentre(c.size);
        const FingerHold hold =
            dx * dx + dy * dy < r * r
                ? FingerHold::None
                : fingerHold({X, Y}, centre, c.hourTip, c.minuteTip, fingerReach(c.size));
        // A finger lies beside the hand rather than on its line: the hand
        // keeps its angle to the finger, and does not turn to it.
        const std::int32_t pointer = PointerAngle(centre, X, Y);
        switch (hold) {
        case FingerHold::Hour:
            hourHeld_ = true;
            fingerGrip_ = hourHandAngle(c.ji, c.fun) - pointer;
            emit handTaken();
            return;
        case FingerHold::Minute:
            minuteHeld_ = true;
            fingerGrip_ = minuteHandAngle(c.fun) - pointer;
            emit handTaken();
            return;
        case FingerHold::None:
            dragMode_ = kDragMove;
            pressX_ = X;
            return;
        }
    }
    // A hand is taken only strictly within 10 pixels of its tip; when both tips
    // are that close, both are held and the hour hand moves. It turns to the
    // pointer's angle, which the tip's few pixels keep close to its own.
    const TPoint h = c.hourTip, m = c.minuteTip;
    if (h.x - 10 < X && X < h.x + 10 && h.y - 10 < Y && Y < h.y + 10)
        hourHeld_ = true;
    if (m.x - 10 < X && X < m.x + 10 && m.y - 10 < Y && Y < m.y + 10)
        minuteHeld_ = true;
    if (!hourHeld_ && !minuteHeld_) {
        dragMode_ = kDragMove;
        pressX_ = X;
        return;
    }
    emit handTaken();
}

void DialPointer::move(int X, int Y) {
    const Clock c = clock_();
    // The quiz's hands run to their target untouched, even if held since before;
    // set by the child as an answer, they wait for a problem.
    if ((hourHeld_ || minuteHeld_) && !c.handsMovable)
        return;
    const TPoint centre{c.size / 2, c.size / 2};
    const std::int32_t pointer = PointerAngle(centre, X, Y);
    const std::int32_t angle = byFinger_ ? grippedAngle(pointer, fingerGrip_) : pointer;
    if (hourHeld_) {
        const HourDrag step = hourDrag(angle, c.ji, c.fun);
        if (step.changed)
            emit handStepped(step.ji, c.fun, step.code, step.minutes);
        return;
    }
    if (minuteHeld_) {
        const MinuteDrag step = minuteDrag(angle, c.ji, c.fun);
        if (step.changed)
            emit handStepped(step.ji, step.fun, step.code, step.minutes);
        return;
    }
    if (!c.dialFixed && dragMode_ == kDragMove) {
        // X is measured from the dial's own edge, so shifting by X - pressX
        // keeps the pressed point under the pointer. Nothing is redrawn.
        const int left =
            clampDialLeft(dial_->x() + X - pressX_, screenSize().width(), dial_->width());
        dial_->move(left, dial_->y());
        emit dialSlid();
    }
    // The dial covers the whole height, so the bar's top-edge test must run here too.
    emit movedFree(Y);
}

void DialPointer::release() {
    // The hand is let go where the child sees it.
    emit released();
    const bool handHeld = hourHeld_ || minuteHeld_;
    hourHeld_ = false;
    minuteHeld_ = false;
    dragMode_ = kDragNone;
    if (handHeld)
        emit handLetGo();
}

void DialPointer::dropHands() {
    hourHeld_ = false;
    minuteHeld_ = false;
}
