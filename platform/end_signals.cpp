// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/end_signals.h"

#include <QDebug>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Written by the constructor before any handler is installed, read by them.
int writeEnd = -1;

void onEndSignal(int signo) {
    // write() may change errno, and the code this handler interrupts may be about to read it.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    // Non-blocking: a full socket only drops a repeat of a signal already waiting.
    [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(QObject *parent)
    : QObject(parent) {
    int fds[2];
    // On failure readEnd_ stays -1 and no handler is installed, so the signals keep their present
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) {
        qWarning("The end of the session cannot be watched for: %s", strerror(errno));
        return;
    }
    readEnd_ = fds[0];
    writeEnd = fds[1];
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::drain);

    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction now {};
        // A skipped signal keeps installed_ false, so the destructor leaves its action alone.
        if (::sigaction(kSignals[i], nullptr, &now) != 0 || now.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        // Lets many system calls interrupted by the handler resume instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        installed_[i] = ::sigaction(kSignals[i], &action, &previous_[i]) == 0;
    }
}

EndSignals::~EndSignals() {
    // The old actions return before the sockets close, so that onEndSignal does not write to a
    // closed descriptor.
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (installed_[i])
            ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
    if (readEnd_ < 0)
        return;
    // The notifier goes first because it must not watch a descriptor that is already closed.
    delete notifier_;
    ::close(readEnd_);
    ::close(writeEnd);
    writeEnd = -1;
}

void EndSignals::drain() {
    unsigned char bytes[16];
    int last = 0;
    ssize_t n = 0;
    // Empties the socket until the non-blocking read finds nothing, so signals that wait together
    // give one received() with the latest: SIGTERM then SIGINT reports SIGINT.
    while ((n = ::read(readEnd_, bytes, sizeof bytes)) > 0)
        last = bytes[n - 1];
    if (last != 0)
        emit received(last);
}

#else

EndSignals::EndSignals(QObject *parent)
    : QObject(parent) {}

EndSignals::~EndSignals() = default;

#endif
