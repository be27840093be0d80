// Moving and resizing the readout box and the quiz panel.
#include "app/form1.h"

#include "manipulation/box_zones.h"
#include "platform/cursor.h"
#include "platform/panel.h"
#include "platform/picture.h"

// Each box keeps the zone under the pointer as its cursor shape while no drag
// runs; a press reads the shape back to choose between moving and resizing.

void TForm1::Image4MouseDown(Qt::MouseButton, int X, int Y) {
    const DragMode mode = pressMode(FloatingBox::Readout, controlCursor(Image4));
    if (mode == kDragNone)
        return;
    md = mode;
    if (mode == kDragMove) {
        mx = X;
        my = Y;
    }
}

void TForm1::Image4MouseMove(int X, int Y) {
    switch (md) {
    case kDragNone:
        setControlCursor(
            Image4, hoverCursor(FloatingBox::Readout, X, Y, Image4->width(), Image4->height()));
        break;
    case kDragMove:
        Panel2->move(Panel2->x() + X - mx, Panel2->y() + Y - my);
        break;
    case kDragWidth:
    case kDragHeight:
        tsize = readoutResize(DragMode(md), X, Y, tsize);
        jiresize();
        break;
    default:
        break;
    }
}

void TForm1::Image4MouseUp(Qt::MouseButton, int, int) {
    md = kDragNone;
}

void TForm1::Panel5MouseDown(Qt::MouseButton, int X, int Y) {
    // A press that a key or a label did not take (another button than the left
    // one, say) still belongs to that control, not to the panel beneath it.
    if (Panel5->childAt(X, Y) != nullptr)
        return;
    const DragMode mode = pressMode(FloatingBox::QuizPanel, controlCursor(Panel5));
    if (mode == kDragNone)
        return;
    md = mode;
    if (mode == kDragMove) {
        mx = X;
        my = Y;
    }
}

void TForm1::Panel5MouseMove(int X, int Y) {
    switch (md) {
    case kDragNone:
        setControlCursor(
            Panel5, hoverCursor(FloatingBox::QuizPanel, X, Y, Panel5->width(), Panel5->height()));
        break;
    case kDragMove:
        Panel5->move(Panel5->x() + X - mx, Panel5->y() + Y - my);
        break;
    case kDragWidth:
    case kDragHeight:
        msize = quizResize(DragMode(md), X, Y, msize);
        mresize();
        break;
    default:
        break;
    }
}

void TForm1::Panel5MouseUp(Qt::MouseButton, int, int) {
    md = kDragNone;
}
