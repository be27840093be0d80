#include "platform/pointer_control.h"

#include <QMouseEvent>

PointerControl::PointerControl(QWidget *parent)
    : QFrame(parent) {}

void PointerControl::mousePressEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    emit mouseDown(event->button(), pos.x(), pos.y());
}

void PointerControl::mouseMoveEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    emit mouseMove(pos.x(), pos.y());
}

void PointerControl::mouseReleaseEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    emit mouseUp(event->button(), pos.x(), pos.y());
}
