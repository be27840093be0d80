// SPDX-License-Identifier: GPL-3.0-or-later
#include "manipulation/hand_keys.h"

#include "clock/geometry.h"

// Lists the key combinations that move the hands and works out where one step takes a hand. The
// step functions find the neighbouring minute or hour and hand its angle to the drag code, whose
// result they return unchanged.
QList<HandKey> handKeys() {
    QList<HandKey> keys;
    const struct {
        Qt::Key key;
        bool forward;
    } minuteKeys[] = {
        {Qt::Key_Right, true},
        {Qt::Key_PageDown, true},
        {Qt::Key_Left, false},
        {Qt::Key_PageUp, false},
    };
    for (const auto &k : minuteKeys) {
        keys.append({QKeyCombination(k.key), false, k.forward, 1});
        keys.append({QKeyCombination(Qt::ShiftModifier, k.key), false, k.forward, 5});
    }
    for (const Qt::KeyboardModifier shift : {Qt::NoModifier, Qt::ShiftModifier}) {
        keys.append({QKeyCombination(shift, Qt::Key_Up), true, true, 1});
        keys.append({QKeyCombination(shift, Qt::Key_Down), true, false, 1});
    }
    return keys;
}

bool isHandKey(int key) {
    for (const HandKey &k : handKeys()) {
        if (k.keys.key() == key)
            return true;
    }
    return false;
}

MinuteDrag minuteKeyStep(std::int32_t ji, std::int32_t fun, bool forward) {
    // Adding 59 steps back by one without a negative operand for %: from 0 backward, 59 % 60 is
    // 59.
    const std::int32_t to = (fun + (forward ? 1 : 59)) % 60;
    return minuteDrag(minuteHandAngle(to), ji, fun);
}

HourDrag hourKeyStep(std::int32_t ji, std::int32_t fun, bool forward) {
    // Hours stay within 1 to 12: forward from 12 gives 0 + 1 = 1, backward from 1 gives 11 + 1 =
    // 12.
    const std::int32_t to = forward ? ji % 12 + 1 : (ji + 10) % 12 + 1;
    return hourDrag(hourHandAngle(to, fun), ji, fun);
}
