// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_loss.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// Runs a stored callback at most once for each guard, from Qt's message handler or from the exit
// handler, whichever comes first. Both handlers are plain functions without a context argument, so
// they share their state through these variables.
std::function<void()> last;
QtMessageHandler previous = nullptr;
bool running = false;
bool done = false;

void runLast() {
    if (!last || running || done)
        return;
    // Set before the call because a warning or an exit() inside last() leads back here while done
    // is still false.
    running = true;
    last();
    running = false;
    done = true;
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    if (previous)
        previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
    // The window's state belongs to the main thread; the exit catches the rest.
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke")) &&
        QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        runLast();
}

void atExit() {
    runLast();
}

} // namespace

DisplayLossGuard::DisplayLossGuard(std::function<void()> run) {
    last = std::move(run);
    done = false;
    previous = qInstallMessageHandler(onMessage);
    // The static initializer registers atExit once however many guards are made; after a guard is
    // gone, last is empty and runLast does nothing.
    static const bool registered = std::atexit(atExit) == 0;
    Q_UNUSED(registered);
}

DisplayLossGuard::~DisplayLossGuard() {
    qInstallMessageHandler(previous);
    previous = nullptr;
    last = nullptr;
}
