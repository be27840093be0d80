// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A group of radio buttons laid out in columns. Its index starts at -1 (no
// selection) and `changed` is raised on every change of the index, whether
// the user clicks or the program sets it; setting the current index again
// raises nothing.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QStringList &items, int columns, QWidget *parent = nullptr);

    int itemIndex() const { return index_; }
    void setItemIndex(int index);
    int count() const;
    QRadioButton *button(int index) const;
    // The items in `columns` columns, in as many rows as they take.
    void setColumns(int columns);
    int columns() const { return columns_; }
    // What the group asks for with its items in `columns` columns.
    QSize sizeHintInColumns(int columns) const;

signals:
    void changed();

protected:
    // The arrow keys on a focused item choose the item before or after it,
    // as in any group of radio buttons.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut(int columns);

    QButtonGroup *group_;
    int index_ = -1;
    int columns_ = 1;
};
