// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

namespace {
// Narrow, so that the items take little more than their own room on the bar.
const QMargins kMargins(6, 2, 6, 2);
} // namespace

RadioGroup::RadioGroup(const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(parent)
    , group_(new QButtonGroup(this)) {
    group_->setExclusive(false);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        b->installEventFilter(this);
    }
    layOut(columns);
    // The group keeps exclusivity itself so that "no selection" stays possible.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { setItemIndex(id); });
}

void RadioGroup::layOut(int columns) {
    columns_ = std::max(columns, 1);
    // A grid keeps the rows and columns it once had: a new one has only these.
    delete layout();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(kMargins);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < count(); ++i)
        grid->addWidget(button(i), i / columns_, i % columns_);
}

void RadioGroup::setColumns(int columns) {
    if (std::max(columns, 1) != columns_)
        layOut(columns);
}

QSize RadioGroup::sizeHintInColumns(int columns) const {
    columns = std::max(columns, 1);
    const auto *grid = qobject_cast<const QGridLayout *>(layout());
    // The frame around the grid, as the group has it now.
    const QSize frame = sizeHint() - grid->sizeHint();
    const int spacing = std::max(grid->horizontalSpacing(), 0);
    QList<int> widths(columns, 0);
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        const QSize hint = button(i)->sizeHint();
        widths[i % columns] = std::max(widths[i % columns], hint.width());
        height = std::max(height, hint.height());
    }
    const int rows = (count() + columns - 1) / columns;
    int width = spacing * (columns - 1);
    for (int w : std::as_const(widths))
        width += w;
    return frame + QSize(width + kMargins.left() + kMargins.right(),
                         height * rows + kMargins.top() + kMargins.bottom());
}

int RadioGroup::count() const {
    return static_cast<int>(group_->buttons().size());
}

QRadioButton *RadioGroup::button(int index) const {
    return qobject_cast<QRadioButton *>(group_->button(index));
}

void RadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    for (int i = 0; i < count(); ++i)
        button(i)->setChecked(i == index);
    if (index == index_)
        return;
    index_ = index;
    emit changed();
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    int step = 0;
    if (key == Qt::Key_Left || key == Qt::Key_Up)
        step = -1;
    else if (key == Qt::Key_Right || key == Qt::Key_Down)
        step = 1;
    const int from = group_->id(qobject_cast<QAbstractButton *>(watched));
    if (step == 0 || from < 0)
        return QGroupBox::eventFilter(watched, event);
    // The items in their order, stopping at either end.
    const int to = std::clamp(from + step, 0, count() - 1);
    setItemIndex(to);
    button(to)->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}
