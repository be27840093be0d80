// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/tcolor.h"

class QWidget;

// A modal colour dialog that opens with the colour last chosen in it.
class ColorDialog {
public:
    TColor Color = clBlack;
    // Returns whether the user confirmed a colour; Color then holds it.
    bool Execute(QWidget *parent);
};
