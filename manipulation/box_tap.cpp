// SPDX-License-Identifier: GPL-3.0-or-later
#include "manipulation/box_tap.h"

// Passing the slack once marks the press as moved until it ends, so a pointer that comes back is
// still no tap.
void BoxTap::press(QPoint at) {
    pressed_ = true;
    moved_ = false;
    at_ = at;
}

void BoxTap::move(QPoint at, int slack) {
    if (pressed_ && (at - at_).manhattanLength() > slack)
        moved_ = true;
}

bool BoxTap::release() {
    const bool tap = pressed_ && !moved_;
    cancel();
    return tap;
}

void BoxTap::cancel() {
    pressed_ = false;
    moved_ = false;
}
