// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

// Both functions ask Qt for the primary screen on every call and return fixed values when there is
// none.
QSize screenSize() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

QPoint screenOrigin() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().topLeft() : QPoint(0, 0);
}
