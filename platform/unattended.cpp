// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/unattended.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace {
bool nobodyThere = false;
} // namespace

bool unattended() {
    return nobodyThere;
}

void setUnattended(bool on) {
    nobodyThere = on;
}

void closeOpenModals() {
    // A modal opened from within another closes first; a few are the most
    // the window ever stacks.
    for (int i = 0; i < 8; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
}
