// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "manipulation/hand_drag.h"

#include <QKeyCombination>
#include <QList>

#include <cstdint>

// A key that moves a hand: which hand, which way, and by how many steps.
struct HandKey {
    QKeyCombination keys;
    bool hourHand = false;
    bool forward = true;
    std::int32_t steps = 1;
};

// The keys that move the hands: Left/Right and PageUp/PageDown (what a
// presenter's remote sends) move the minute hand by a minute, by five with
// Shift; Up/Down move the hour hand, with or without Shift.
QList<HandKey> handKeys();
// Whether `key` is one of those keys, with whatever modifiers.
bool isHandKey(int key);

// One step of a hand from `ji`:`fun`, as dragging it to the next minute or the
// next hour would make it: the same carry into the hour and direction code.
MinuteDrag minuteKeyStep(std::int32_t ji, std::int32_t fun, bool forward);
HourDrag hourKeyStep(std::int32_t ji, std::int32_t fun, bool forward);
