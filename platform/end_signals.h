// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

// The signals that end a session from outside, turned into a Qt signal on the
// thread that made this object: SIGTERM (a logout), SIGHUP (the session or
// terminal gone) and SIGINT (Ctrl+C). The handler itself only writes a byte
// to a socket pair, the one thing safe to do in it; a notifier reads it in the
// event loop. A signal that was ignored when the program started (nohup, a
// background job) stays ignored. One at a time; the old handlers come back
// when it goes. Where there are no such signals (Windows), the end of a session
// reaches the window as its close request and this object does nothing.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;

signals:
    void received(int signo);

private:
#ifdef Q_OS_UNIX
    void drain();

    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::array<bool, kSignals.size()> installed_{};
    int readEnd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
#endif
};
