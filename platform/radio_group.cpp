// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

RadioGroup::RadioGroup(const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(parent)
    , group_(new QButtonGroup(this)) {
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    group_->setExclusive(false);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        group_->addButton(b, i);
        grid->addWidget(b, i / columns, i % columns);
        b->installEventFilter(this);
    }
    // The group keeps exclusivity itself so that "no selection" stays possible.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { setItemIndex(id); });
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
