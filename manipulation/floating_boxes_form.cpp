// SPDX-License-Identifier: GPL-3.0-or-later
// Moving and resizing the readout box and the quiz panel.
#include "app/form1.h"

#include "manipulation/box_zones.h"
#include "platform/cursor.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/screen.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

// Each box keeps the zone under the pointer as its cursor shape while no drag
// runs; a press reads the shape back to choose between moving and resizing.

namespace {

// The shared drag state as the two boxes use it.
struct BoxDrag {
    std::int32_t &md;
    std::int32_t &mx;
    std::int32_t &my;
};

// `surface` takes the box's pointer events.
void pressBox(BoxDrag d, FloatingBox box, const QWidget *surface, int X, int Y) {
    const DragMode mode = pressMode(box, controlCursor(surface));
    if (mode == kDragNone)
        return;
    d.md = mode;
    if (mode == kDragMove) {
        d.mx = X;
        d.my = Y;
    }
}

// However far a move or a resize takes the box, a strip of it stays on the
// screen, where a child can take it and bring it back.
void keepOnTheScreen(QWidget *frame) {
    const QSize screen = screenSize();
    const TPoint at = ::keepReachable({frame->x(), frame->y()}, frame->width(), frame->height(),
                                      screen.width(), screen.height());
    frame->move(at.x, at.y);
}

// `frame` is what a move shifts; `resize` applies a resize move of mode md.
template <typename Resize>
void moveBox(BoxDrag d, FloatingBox box, QWidget *surface, QWidget *frame, int X, int Y,
             Resize resize) {
    switch (d.md) {
    case kDragNone:
        setControlCursor(surface, hoverCursor(box, X, Y, surface->width(), surface->height()));
        break;
    case kDragMove:
        frame->move(frame->x() + X - d.mx, frame->y() + Y - d.my);
        keepOnTheScreen(frame);
        break;
    case kDragWidth:
    case kDragHeight:
        resize(DragMode(d.md));
        keepOnTheScreen(frame);
        break;
    default:
        break;
    }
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

void TForm1::Image4MouseDown(Qt::MouseButton, int X, int Y) {
    readoutTap.press(Image4->mapToGlobal(QPoint(X, Y)));
    pressBox({md, mx, my}, FloatingBox::Readout, Image4, X, Y);
}

void TForm1::Image4MouseMove(int X, int Y) {
    // Before the box moves, while X and Y are still measured from where it was.
    readoutTap.move(Image4->mapToGlobal(QPoint(X, Y)),
                    QGuiApplication::styleHints()->startDragDistance());
    moveBox({md, mx, my}, FloatingBox::Readout, Image4, Panel2, X, Y, [&](DragMode mode) {
        tsize = readoutResize(mode, X, Y, tsize);
        jiresize();
    });
}

void TForm1::Image4MouseUp(Qt::MouseButton, int, int) {
    md = kDragNone;
    if (readoutTap.release())
        readoutTapped();
}

void TForm1::Panel5MouseDown(Qt::MouseButton, int X, int Y) {
    if (onAControl(Panel5, {X, Y}))
        return;
    pressBox({md, mx, my}, FloatingBox::QuizPanel, Panel5, X, Y);
}

void TForm1::Panel5MouseMove(int X, int Y) {
    moveBox({md, mx, my}, FloatingBox::QuizPanel, Panel5, Panel5, X, Y, [&](DragMode mode) {
        msize = quizResize(mode, X, Y, msize);
        mresize();
    });
}

void TForm1::Panel5MouseUp(Qt::MouseButton, int, int) {
    md = kDragNone;
}
