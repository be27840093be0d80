// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/tcursor.h"

#include <QCursor>

class QWidget;

// A control's cursor shape doubles as the memory of which zone of a box the
// pointer is over, so it is both set and read back.
void setControlCursor(QWidget *w, TCursor cursor);
TCursor controlCursor(const QWidget *w);
