// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message.h"

#include "platform/focus.h"
#include "platform/unattended.h"

#include <QDebug>
#include <QMessageBox>

void showMessage(QWidget *parent, const QString &text) {
    if (unattended()) {
        qWarning().noquote() << text;
        return;
    }
    const FocusKeeper keeper;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("qelvo"), text, QMessageBox::Ok, parent);
    box.exec();
}
