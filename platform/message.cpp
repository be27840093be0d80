// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message.h"

#include "platform/focus.h"
#include "platform/program_identity.h"
#include "platform/unattended.h"

#include <QDebug>
#include <QMessageBox>

namespace {

// A message becomes either a log line or a dialog that blocks until it is closed; its kind picks
// only the icon.
QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void showMessage(QWidget *parent, const QString &text, MessageKind kind) {
    if (unattended()) {
        qWarning().noquote() << text;
        return;
    }
    // Built before the box, it records the focus first and, destroyed after the box, gives it back
    // last.
    const FocusKeeper keeper;
    QMessageBox box(iconOf(kind), japaneseProgramName(), text, QMessageBox::Ok, parent);
    box.exec();
}
