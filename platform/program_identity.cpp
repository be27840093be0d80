// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_identity.h"

#include <QGuiApplication>

QString japaneseProgramName() {
    return QStringLiteral("qelvo 学習時計");
}

QIcon programIcon() {
    QIcon icon;
    for (const int px : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/qelvo-%1.png").arg(px), QSize(px, px));
    return icon;
}

void presentAsMenuEntry() {
    // The X11 class is the application's name; fixed here, it does not follow
    // the name the program was started by.
    QCoreApplication::setApplicationName(QStringLiteral("qelvo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.qelvo.Qelvo"));
    QGuiApplication::setWindowIcon(programIcon());
}
