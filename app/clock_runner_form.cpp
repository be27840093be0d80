// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's time on the hands: set once by 「いまの時刻」, or running on
// by itself with 「とけいを うごかす」, at the computer's speed or fast forward,
// until a child takes the hands or the quiz begins.
#include "app/form1.h"

#include "clock/clock_runner.h"
#include "manipulation/dial_pointer.h"
#include "manipulation/hand_keys_input.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

void TForm1::wireClockRunner() {
    clockRunner = new ClockRunner([this] { return ClockRunner::Clock{time.ji, time.fun}; }, this);
    // The running's steps are drawn with the next frame, so that fast forward
    // draws no more often than the screen shows.
    connect(clockRunner, &ClockRunner::handStepped, this, &TForm1::clockStepped);
    connect(clockRunner, &ClockRunner::moved, this, &TForm1::requestClock);
    connect(clockRunner, &ClockRunner::stopped, RunCheck, [this] { RunCheck->setChecked(false); });
    connect(NowButton, &QPushButton::clicked, this, &TForm1::NowButtonClick);
    connect(RunCheck, &QCheckBox::toggled, this, &TForm1::RunCheckClick);
    connect(RunSpeed, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (clockRunner->isRunning())
            clockRunner->start(static_cast<ClockRunner::Speed>(index));
    });
    // A child who takes a hand, or moves one by a key, sets the time: the
    // clock leaves the hands to them.
    connect(dialPointer, &DialPointer::handTaken, clockRunner, &ClockRunner::stop);
    connect(handKeys, &HandKeysInput::handStepped, clockRunner, &ClockRunner::stop);
    // The quiz has the hands to itself: the clock stops and waits there.
    connect(RadioGroup3, &RadioGroup::changed, this, [this] {
        const bool quiz = RadioGroup3->itemIndex() == 2;
        if (quiz)
            clockRunner->stop();
        NowButton->setEnabled(!quiz);
        RunCheck->setEnabled(!quiz);
    });
}

void TForm1::NowButtonClick() {
    const QTime now = clockRunner->now().time();
    time.setTimeOfDay(now.hour(), now.minute());
    // A new time to read: the covered answer hides again, and the time is
    // said as when a hand is let go.
    coverReadout();
    CreateClock();
    handReleased();
}

void TForm1::RunCheckClick() {
    if (RunCheck->isChecked())
        clockRunner->start(static_cast<ClockRunner::Speed>(RunSpeed->currentIndex()));
    else
        clockRunner->stop();
}

void TForm1::clockStepped(std::int32_t newJi, std::int32_t newFun, std::int32_t code,
                          std::int32_t minutes) {
    time.step(newJi, newFun, minutes);
    mji = code;
}
