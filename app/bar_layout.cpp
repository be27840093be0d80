// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bar_layout.h"

#include <algorithm>

namespace {
// Places a settings tab's controls on a page in up to three passes over the same list, with rects
// and inRows kept index for index with items. The first copies the design and returns it if it
// fits. Otherwise the second puts later items under their designed partners, and the third sets
// the remaining later ones in columns to the right, where x, columnWidth and inColumn describe the
// column being filled.
constexpr int kGap = 8;
} // namespace

BarPageLayout layOutBarPage(const QList<BarItem> &items, int pageWidth, int pageHeight) {
    BarPageLayout out;
    int designedRight = 0;
    // Right edge of the designed items alone, later raised by the partners; the columns start
    // beyond it.
    int laterFrom = 0;
    for (const BarItem &item : items) {
        out.rects.append(item.design);
        out.inRows.append(false);
        designedRight = std::max(designedRight, item.design.x() + item.design.width());
        if (!item.later)
            laterFrom = std::max(laterFrom, item.design.x() + item.design.width());
    }
    out.right = designedRight;
    if (designedRight <= pageWidth)
        return out;

    // Two rows of half the page each; a control that needs more keeps its
    // designed height and a column to itself.
    const int row = pageHeight / 2;
    QList<bool> paired(items.size(), false);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qsizetype under = items[i].under;
        // An index out of range, or a partner that is itself a later item, leaves this item to the
        // columns below.
        if (!items[i].later || under < 0 || under >= items.size() || items[under].later)
            continue;
        const QRect designed = items[under].design;
        out.rects[under] = QRect(designed.x(), 0, designed.width(), row);
        out.rects[i] = QRect(designed.x(), row, std::max(items[i].hint.width(), 1), row);
        paired[i] = true;
        laterFrom = std::max(laterFrom, out.rects[i].x() + out.rects[i].width());
    }
    int x = laterFrom + kGap;
    int columnWidth = 0;
    int inColumn = 0;
    const auto nextColumn = [&] {
        if (inColumn > 0)
            x += columnWidth + kGap;
        columnWidth = 0;
        inColumn = 0;
    };
    for (qsizetype i = 0; i < items.size(); ++i) {
        const BarItem &item = items[i];
        if (!item.later || paired[i])
            continue;
        const int width = std::max(item.hint.width(), 1);
        if (!item.inRows.isEmpty()) {
            // The whole height of the page for its two rows.
            nextColumn();
            out.rects[i] = QRect(x, 0, std::max(item.inRows.width(), 1), pageHeight);
            out.inRows[i] = true;
            columnWidth = out.rects[i].width();
            // 2 marks the column as full, so whatever comes next opens a new one.
            inColumn = 2;
            continue;
        }
        if (!item.stacks) {
            nextColumn();
            out.rects[i] = QRect(x, item.design.y(), std::max(width, item.design.width()),
                                 item.design.height());
            columnWidth = out.rects[i].width();
            inColumn = 2;
            continue;
        }
        if (inColumn == 2)
            nextColumn();
        // Stacking widths 50 and 70 share one column at x; a third starts at x + 70 + 8.
        out.rects[i] = QRect(x, inColumn * row, width, row);
        columnWidth = std::max(columnWidth, width);
        ++inColumn;
    }
    // Measured afresh, since the first pass counted the places the later items have now left.
    out.right = laterFrom;
    for (qsizetype i = 0; i < items.size(); ++i)
        out.right = std::max(out.right, out.rects[i].x() + out.rects[i].width());
    return out;
}
