// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "manipulation/box_tap.h"
#include "manipulation/box_zones.h"

#include <QObject>

#include <cstdint>
#include <functional>

class PointerControl;
class QWidget;

// One floating box, moved and resized by the pointer on its surface: the band
// along its right or bottom edge resizes it, the rest moves it, and a press
// and release that do not move it are a tap.
class BoxMover : public QObject {
    Q_OBJECT
public:
    // Presses and moves on `surface` move `frame`; a resize move calls
    // `resize` with its mode and the pointer on the surface. `dragMode` and
    // the press point are the drag state the boxes share with the dial's slide.
    BoxMover(FloatingBox box, PointerControl *surface, QWidget *frame, std::int32_t &dragMode,
             std::int32_t &pressX, std::int32_t &pressY,
             std::function<void(DragMode, int x, int y)> resize, QObject *parent = nullptr);

    // A drag ended by something other than its release is no tap.
    void cancelTap() { tap_.cancel(); }

signals:
    void tapped();

private:
    void press(int x, int y);
    void move(int x, int y);
    void release();

    FloatingBox box_;
    PointerControl *surface_;
    QWidget *frame_;
    std::int32_t &dragMode_;
    std::int32_t &pressX_;
    std::int32_t &pressY_;
    std::function<void(DragMode, int, int)> resize_;
    BoxTap tap_;
};
