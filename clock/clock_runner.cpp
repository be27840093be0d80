// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/clock_runner.h"

#include "manipulation/hand_keys.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;

// Whole minutes since the epoch, rounded down also before it.
qint64 minuteOf(qint64 ms) {
    return ms >= 0 ? ms / kMinuteMs : -((-ms + kMinuteMs - 1) / kMinuteMs);
}

// The milliseconds of the computer's time that one step of fast forward takes.
qint64 stepMs(ClockRunner::Speed speed) {
    return speed == ClockRunner::Speed::SixHundred ? kMinuteMs / 600 : kMinuteMs / 60;
}

} // namespace

ClockRunner::ClockRunner(std::function<Clock()> clock, QObject *parent)
    : QObject(parent)
    , clock_(std::move(clock))
    , timer_(new QTimer(this)) {
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    sources_ = {[] { return QDateTime::currentDateTime(); },
                [steady] { return steady->elapsed(); }};
    // Each wait ends at the step it was set for; one that ends a little early
    // finds nothing due and waits the rest.
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &ClockRunner::tick);
}

void ClockRunner::setSources(Sources sources) {
    sources_ = std::move(sources);
}

void ClockRunner::start(Speed speed) {
    speed_ = speed;
    running_ = true;
    startMinute_ = minuteOf(sources_.now().toMSecsSinceEpoch());
    startMs_ = sources_.steadyMs();
    stepsDone_ = 0;
    timer_->start(static_cast<int>(msToNextStep()));
}

void ClockRunner::stop() {
    timer_->stop();
    if (!running_)
        return;
    running_ = false;
    emit stopped();
}

void ClockRunner::tick() {
    if (!running_)
        return;
    const std::int64_t due = stepsDue();
    if (due <= stepsDone_) {
        timer_->start(static_cast<int>(msToNextStep()));
        return;
    }
    // One minute at a time, as a key steps the hand, so that each carries into
    // the hour and 午前・午後 as it passes 12.
    for (; stepsDone_ < due; ++stepsDone_) {
        const Clock c = clock_();
        const MinuteDrag step = minuteKeyStep(c.ji, c.fun, true);
        emit handStepped(step.ji, step.fun, step.code, step.minutes);
    }
    timer_->start(static_cast<int>(msToNextStep()));
    emit moved();
}

std::int64_t ClockRunner::stepsDue() const {
    if (speed_ == Speed::RealTime)
        return minuteOf(sources_.now().toMSecsSinceEpoch()) - startMinute_;
    return (sources_.steadyMs() - startMs_) / stepMs(speed_);
}

qint64 ClockRunner::msToNextStep() const {
    if (speed_ == Speed::RealTime) {
        // To the start of the computer's next minute, which a clock set back
        // also turns, so that it is looked at again each minute.
        const qint64 nowMs = sources_.now().toMSecsSinceEpoch();
        return (minuteOf(nowMs) + 1) * kMinuteMs - nowMs;
    }
    const qint64 next = startMs_ + (stepsDone_ + 1) * stepMs(speed_);
    return std::max<qint64>(1, next - sources_.steadyMs());
}
