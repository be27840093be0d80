// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// A control on a tab of the settings bar: where the window's design puts it,
// the size it asks for, whether it came after the designed ones, and whether
// it reads well in half of the page's height (a check box's one line). A
// group of choices can also ask for `inRows`, its items two rows high, which
// is narrower; empty for any other control. A later check box can name a
// designed one, `under`, whose column it shares where the page is too narrow:
// the designed one in the upper half, this one in the lower.
struct BarItem {
    QRect design;
    QSize hint;
    bool later = false;
    bool stacks = false;
    QSize inRows;
    qsizetype under = -1;
};

// Where a tab's controls go on a page `pageWidth` x `pageHeight`: all as
// designed while the design fits the page; otherwise the designed controls
// stay where they are and the later ones follow them in columns, two high
// of those that stack, one of the others, a later group of choices with its
// items in two rows; a later check box with a designed partner goes under it. `right` is where the
// last control ends, which may still lie beyond the page on a narrow screen.
struct BarPageLayout {
    QList<QRect> rects; // one for each item, in their order
    QList<bool> inRows; // for each item, whether it takes its two rows
    int right = 0;
};
BarPageLayout layOutBarPage(const QList<BarItem> &items, int pageWidth, int pageHeight);
