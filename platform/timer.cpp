// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/timer.h"

Timer::Timer(QObject *parent)
    : QObject(parent) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(interval_);
    connect(&timer_, &QTimer::timeout, this, &Timer::timeout);
}

void Timer::setInterval(int ms) {
    if (ms == interval_)
        return;
    interval_ = ms;
    // A new interval restarts the wait, as a running timer would be re-armed.
    timer_.setInterval(ms);
}

void Timer::setEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    if (on)
        timer_.start();
    else
        timer_.stop();
}

bool Timer::tick() {
    if (!enabled_)
        return false;
    emit timeout();
    return true;
}
