// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cursor.h"

#include <QWidget>

// Translates between TCursor values and Qt cursor shapes in both directions. The three shapes
// named in both switches survive being set and read back; other values become the arrow, which
// reads back as crDefault.
void setControlCursor(QWidget *w, TCursor cursor) {
    switch (cursor) {
    case crSizeAll:
        w->setCursor(Qt::SizeAllCursor);
        break;
    case crHSplit:
        w->setCursor(Qt::SplitHCursor);
        break;
    case crVSplit:
        w->setCursor(Qt::SplitVCursor);
        break;
    default:
        w->setCursor(Qt::ArrowCursor);
        break;
    }
}

TCursor controlCursor(const QWidget *w) {
    switch (w->cursor().shape()) {
    case Qt::SizeAllCursor:
        return crSizeAll;
    case Qt::SplitHCursor:
        return crHSplit;
    case Qt::SplitVCursor:
        return crVSplit;
    default:
        return crDefault;
    }
}
