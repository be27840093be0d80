// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer on the dial and the boxes, as the window wires it: the steps a
// held hand takes, drawn with the next frame, and every drag ended at once.
#include "app/form1.h"

#include "elapsed/elapsed_tracker.h"
#include "manipulation/box_mover.h"
#include "manipulation/box_zones.h"
#include "manipulation/dial_pointer.h"
#include "platform/last_release.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "quiz/quiz_session.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

void TForm1::wireManipulation() {
    dialPointer = new DialPointer(
        Image3, md, mx,
        [this] {
            return DialPointer::Clock{time.ji,
                                      time.fun,
                                      {jix, jiy},
                                      {fux, fuy},
                                      size,
                                      quizSession->handsMovable(),
                                      CheckBox3->isChecked()};
        },
        this);
    // A hand step is recorded and counted at once, and drawn with the next
    // frame: until then the clock on the screen, and the tips a press is
    // judged by, are those of the last drawing.
    connect(
        dialPointer, &DialPointer::handStepped, this,
        [this](std::int32_t newJi, std::int32_t newFun, std::int32_t code, std::int32_t minutes) {
            stepHands(newJi, newFun, code, minutes);
            coverReadout();
            requestClock();
        });
    // The start-time button keeps to its corner of the dial.
    connect(dialPointer, &DialPointer::dialSlid, this, &TForm1::RadioGroup4Click);
    connect(dialPointer, &DialPointer::movedFree, this, &TForm1::barPointerMoved);
    connect(dialPointer, &DialPointer::released, this, &TForm1::drawPendingClock);
    connect(dialPointer, &DialPointer::handLetGo, this, &TForm1::handReleased);
    // The readout box and the quiz panel keep their shapes as they grow.
    readoutMover = new BoxMover(
        FloatingBox::Readout, Image4, Panel2, md, mx, my,
        [this](DragMode mode, int x, int y) {
            tsize = readoutResize(mode, x, y, tsize);
            jiresize();
        },
        this);
    connect(readoutMover, &BoxMover::tapped, this, &TForm1::readoutTapped);
    new BoxMover(
        FloatingBox::QuizPanel, Panel5, Panel5, md, mx, my,
        [this](DragMode mode, int x, int y) {
            msize = quizResize(mode, x, y, msize);
            mresize();
        },
        this);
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

void TForm1::stepHands(std::int32_t newJi, std::int32_t newFun, std::int32_t code,
                       std::int32_t minutes) {
    time.step(newJi, newFun, minutes);
    mji = code;
    elapsed->countStep(minutes);
}

bool TForm1::event(QEvent *event) {
    // A modal window takes the pointer, its release included: every drag ends
    // as it opens, so that after OK nothing follows a pointer with no button held.
    if (event->type() == QEvent::WindowBlocked)
        endDrags();
    return QWidget::event(event);
}

void TForm1::endDrags() {
    dialPointer->dropHands();
    md = kDragNone;
    surfaceHeld = false;
    readoutMover->cancelTap();
}
