// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/tpoint.h"

#include <QObject>

#include <cstdint>
#include <functional>

class Picture;

// The pointer on the dial: a press near a hand takes it and its moves turn it
// step by step; a press elsewhere slides the dial sideways. It changes no
// time itself: it tells the window each step, which the window applies.
class DialPointer : public QObject {
    Q_OBJECT
public:
    // What a press and a move need to know of the clock as it stands.
    struct Clock {
        std::int32_t ji = 12;
        std::int32_t fun = 0;
        // The tips as last drawn, which the child sees and aims at.
        TPoint hourTip;
        TPoint minuteTip;
        std::int32_t size = 0;
        // The quiz's hands run, or wait for a problem to be set to.
        bool handsMovable = true;
        bool dialFixed = false;
    };

    // `dial` is the dial on the screen; `dragMode` and `pressX` are the drag
    // mode and press point that the dial's slide shares with the boxes.
    DialPointer(Picture *dial, std::int32_t &dragMode, std::int32_t &pressX,
                std::function<Clock()> clock, QObject *parent = nullptr);

    bool hourHeld() const { return hourHeld_; }
    bool minuteHeld() const { return minuteHeld_; }
    // Lets go of whatever hand is held, with nothing said or drawn: the
    // window ends every drag at once (a modal window, a lost release).
    void dropHands();

signals:
    // A held hand moved the clock to ji:fun, `minutes` on (or back) the way it
    // went, recorded with its direction `code`.
    void handStepped(std::int32_t ji, std::int32_t fun, std::int32_t code, std::int32_t minutes);
    // A press took hold of a hand.
    void handTaken();
    // The dial slid sideways.
    void dialSlid();
    // A move with no hand held, at height `y` on the screen: the bar's tests.
    void movedFree(int y);
    // The button went up: the steps waiting for a frame are to be drawn now.
    void released();
    // A held hand was let go.
    void handLetGo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void press(int x, int y);
    void move(int x, int y);
    void release();

    Picture *dial_;
    std::int32_t &dragMode_;
    std::int32_t &pressX_;
    std::function<Clock()> clock_;
    bool hourHeld_ = false;
    bool minuteHeld_ = false;
    // A finger, not the mouse, made the last press: it reaches further to take
    // hold of a hand, and turns it from where it stood.
    bool byFinger_ = false;
    // The held hand's angle less the finger's at the press.
    std::int32_t fingerGrip_ = 0;
};
