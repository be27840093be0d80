// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

// Tells a tap on a box from a drag: a press and a release with the pointer
// kept within `slack` pixels of where it was pressed. Positions are the
// screen's, as a box that is being moved carries its own coordinates along.
class BoxTap {
public:
    void press(QPoint at);
    void move(QPoint at, int slack);
    // Whether the press now released was a tap; the watch then starts afresh.
    bool release();
    // A drag ended by something other than its release is no tap.
    void cancel();

private:
    bool pressed_ = false;
    bool moved_ = false;
    QPoint at_;
};
