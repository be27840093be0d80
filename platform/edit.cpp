// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/edit.h"

#include <QKeyEvent>

#include <limits>

Edit::Edit(QWidget *parent)
    : QLineEdit(parent) {
    // No length limit: a text set by the program, however long, is kept whole
    // (Qt's own limit is 32,767 characters).
    setMaxLength(std::numeric_limits<int>::max());
}

void Edit::keyPressEvent(QKeyEvent *event) {
    int key = event->key() == Qt::Key_Backspace ? 8 : event->key();
    emit keyDown(key);
    if (key == 0) {
        event->accept();
        return;
    }
    const QString text = event->text();
    if (text.isEmpty() || event->key() == Qt::Key_Delete) {
        // Keys that type nothing (arrows, Delete, Home…) keep their editing role.
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString kept;
    for (QChar c : text) {
        emit keyPress(c);
        if (!c.isNull())
            kept.append(c);
    }
    if (kept.isEmpty()) {
        event->accept();
        return;
    }
    if (kept == text) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent filtered(event->type(), event->key(), event->modifiers(), kept);
    QLineEdit::keyPressEvent(&filtered);
}
