// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

// A timer with an interval and an enabled switch. Enabling an enabled timer
// changes nothing.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);

    void setInterval(int ms);
    int interval() const { return interval_; }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    // Delivers one tick now when the timer is enabled, as if its interval had
    // passed; returns whether it did. Lets tests step the timer's states.
    bool tick();

signals:
    void timeout();

private:
    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = false;
};
