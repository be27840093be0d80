// SPDX-License-Identifier: GPL-3.0-or-later
#include "manipulation/box_mover.h"

#include "platform/cursor.h"
#include "platform/pointer_control.h"
#include "platform/screen.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

// Each box keeps the zone under the pointer as its cursor shape while no drag
// runs; a press reads the shape back to choose between moving and resizing.

namespace {

// However far a move or a resize takes the box, a strip of it stays on the
// screen, where a child can take it and bring it back.
void keepOnTheScreen(QWidget *frame) {
    const QSize screen = screenSize();
    const TPoint at = ::keepReachable({frame->x(), frame->y()}, frame->width(), frame->height(),
                                      screen.width(), screen.height());
    frame->move(at.x, at.y);
}

// Presses on the quiz panel's controls belong to those controls, also where Qt
// lets them through to the panel: a key passes on the buttons it ignores, and
// the labels and the marks take no pointer events at all.
bool onAControl(const QWidget *panel, QPoint p) {
    const QList<QWidget *> controls = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return std::any_of(controls.cbegin(), controls.cend(), [p](const QWidget *w) {
        return !w->isHidden() && w->geometry().contains(p);
    });
}

} // namespace

BoxMover::BoxMover(FloatingBox box, PointerControl *surface, QWidget *frame, std::int32_t &dragMode,
                   std::int32_t &pressX, std::int32_t &pressY,
                   std::function<void(DragMode, int, int)> resize, QObject *parent)
    : QObject(parent)
    , box_(box)
    , surface_(surface)
    , frame_(frame)
    , dragMode_(dragMode)
    , pressX_(pressX)
    , pressY_(pressY)
    , resize_(std::move(resize)) {
    connect(surface_, &PointerControl::mouseDown, this,
            [this](Qt::MouseButton, int x, int y) { press(x, y); });
    connect(surface_, &PointerControl::mouseMove, this, &BoxMover::move);
    connect(surface_, &PointerControl::mouseUp, this,
            [this](Qt::MouseButton, int, int) { release(); });
}

void BoxMover::press(int X, int Y) {
    if (box_ == FloatingBox::QuizPanel && onAControl(surface_, {X, Y}))
        return;
    tap_.press(surface_->mapToGlobal(QPoint(X, Y)));
    const DragMode mode = pressMode(box_, controlCursor(surface_));
    if (mode == kDragNone)
        return;
    dragMode_ = mode;
    if (mode == kDragMove) {
        pressX_ = X;
        pressY_ = Y;
    }
}

void BoxMover::move(int X, int Y) {
    // Before the box moves, while X and Y are still measured from where it was.
    tap_.move(surface_->mapToGlobal(QPoint(X, Y)),
              QGuiApplication::styleHints()->startDragDistance());
    switch (dragMode_) {
    case kDragNone:
        setControlCursor(surface_, hoverCursor(box_, X, Y, surface_->width(), surface_->height()));
        break;
    case kDragMove:
        frame_->move(frame_->x() + X - pressX_, frame_->y() + Y - pressY_);
        keepOnTheScreen(frame_);
        break;
    case kDragWidth:
    case kDragHeight:
        resize_(DragMode(dragMode_), X, Y);
        keepOnTheScreen(frame_);
        break;
    default:
        break;
    }
}

void BoxMover::release() {
    dragMode_ = kDragNone;
    if (tap_.release())
        emit tapped();
}
