#pragma once

#include <QCursor>

#if __has_include("manipulation/cursor_shapes.h")
#include "manipulation/cursor_shapes.h"
#else
enum TCursor : int { crDefault = 0, crSizeAll = -22, crHSplit = -14, crVSplit = -15 };
#endif

class QWidget;

// A control's cursor shape doubles as the memory of which zone of a box the
// pointer is over, so it is both set and read back.
void setControlCursor(QWidget *w, TCursor cursor);
TCursor controlCursor(const QWidget *w);
