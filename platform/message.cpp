#include "platform/message.h"

#include "platform/focus.h"

#include <QMessageBox>

void showMessage(QWidget *parent, const QString &text) {
    const FocusKeeper keeper;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("qelvo"), text, QMessageBox::Ok, parent);
    box.exec();
}
