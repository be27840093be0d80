// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <functional>

class QTimer;

// The hands running on by themselves, a minute at a time. Like the pointer on
// the dial and the hand keys, it changes no time itself: it tells the window
// each step, which the window applies, and it runs until it is stopped.
//
// The steps due are worked out from the time each tick finds, not counted
// from the ticks, so a late tick catches up and a tick with nothing due
// steps nothing. At the computer's speed the hands go with the computer's
// clock: one step as each of its minutes begins, also for the minutes it
// slept; a clock set back makes the hands wait, never go back. Fast forward
// counts on a clock that only goes on.
class ClockRunner : public QObject {
    Q_OBJECT
public:
    // How fast the clock runs: as the computer's clock goes, or fast forward,
    // so that a class sees the long hand pull the short one round. The values
    // are the choice's places on the bar and in the settings file.
    enum class Speed : std::int32_t {
        RealTime = 0,   // a minute a minute, as the computer's clock turns its minute
        Sixty = 1,      // sixty times: a minute a second
        SixHundred = 2, // six hundred times: a minute every 100 ms
    };

    // What a step needs to know of the clock as it stands.
    struct Clock {
        std::int32_t ji = 12;
        std::int32_t fun = 0;
    };
    // Where the time comes from: the computer's date and time, and a count of
    // milliseconds that never goes back. A test passes its own.
    struct Sources {
        std::function<QDateTime()> now;
        std::function<qint64()> steadyMs;
    };

    explicit ClockRunner(std::function<Clock()> clock, QObject *parent = nullptr);

    void setSources(Sources sources);
    // The computer's time, as the sources tell it.
    QDateTime now() const { return sources_.now(); }

    bool isRunning() const { return running_; }
    Speed speed() const { return speed_; }
    // Runs at `speed` from this moment on; already running, it starts afresh
    // from here at the new speed, with no step for the time before.
    void start(Speed speed);
    // Stops the hands; `stopped` tells it when they were running.
    void stop();
    // Steps the hands by every minute now due and waits for the next one.
    // Its own timer calls it; a test calls it after moving its clock on.
    void tick();

signals:
    // One step of the minute hand, as a key's step on makes it: the hands
    // now stand at ji:fun, `minutes` (1) on, recorded with its direction `code`.
    void handStepped(std::int32_t ji, std::int32_t fun, std::int32_t code, std::int32_t minutes);
    // A tick's steps are all told: the clock is to be drawn.
    void moved();
    // The running stopped.
    void stopped();

private:
    // The steps due since the start, by the time the sources give now.
    std::int64_t stepsDue() const;
    // Milliseconds from now until the next step is due.
    qint64 msToNextStep() const;

    std::function<Clock()> clock_;
    Sources sources_;
    QTimer *timer_;
    bool running_ = false;
    Speed speed_ = Speed::RealTime;
    // Where the count starts: the computer's minute at the start, or the
    // steady milliseconds at the start for fast forward.
    qint64 startMinute_ = 0;
    qint64 startMs_ = 0;
    std::int64_t stepsDone_ = 0;
};
