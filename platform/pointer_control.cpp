// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pointer_control.h"

#include <QMouseEvent>

// Mouse events become signals here, with moves passing through a one-slot holder on the way.
// Presses and releases settle that slot before they are emitted, so a receiver sees moves in their
// true order.
MoveHold::MoveHold(QObject *context, std::function<void(QPoint)> deliver)
    : context_(context)
    , deliver_(std::move(deliver)) {}

void MoveHold::move(const QMouseEvent *event) {
    // A newer move never replaces a waiting one; the older goes out first.
    flush();
    const QPoint pos = event->position().toPoint();
    if (event->buttons() != Qt::NoButton) {
        deliver_(pos);
        return;
    }
    held_ = Held{pos, event->globalPosition(), event->timestamp()};
    // Qt sends the made-up move and its press in one go, so a press that is
    // still to come arrives before this.
    QMetaObject::invokeMethod(
        context_, [this] { flush(); }, Qt::QueuedConnection);
}

void MoveHold::press(const QMouseEvent *event) {
    // Place and time must both match; a waiting move that differs in either is real and is
    // delivered before the press.
    if (held_ && held_->global == event->globalPosition() && held_->timestamp == event->timestamp())
        held_.reset();
    flush();
}

void MoveHold::flush() {
    if (!held_)
        return;
    const QPoint pos = held_->pos;
    // Emptied before delivery, so a receiver that leads back into flush() cannot get the same move
    // twice.
    held_.reset();
    deliver_(pos);
}

PointerControl::PointerControl(QWidget *parent)
    : QFrame(parent)
    , moves_(this, [this](QPoint pos) { emit mouseMove(pos.x(), pos.y()); }) {}

void PointerControl::mousePressEvent(QMouseEvent *event) {
    moves_.press(event);
    const QPoint pos = event->position().toPoint();
    emit mouseDown(event->button(), pos.x(), pos.y());
}

void PointerControl::mouseMoveEvent(QMouseEvent *event) {
    moves_.move(event);
}

void PointerControl::mouseReleaseEvent(QMouseEvent *event) {
    moves_.flush();
    const QPoint pos = event->position().toPoint();
    emit mouseUp(event->button(), pos.x(), pos.y());
}
