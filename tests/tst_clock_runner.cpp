// SPDX-License-Identifier: GPL-3.0-or-later
// The clock running on by itself, on a computer's clock that the test moves
// on: the steps due at each speed, the hour and 午前・午後 carried, the wait
// for the next step, and the stop.
#include "fake_computer.h"

#include "clock/clock_runner.h"
#include "clock/half_of_day.h"
#include "types/hand_step.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Speed = ClockRunner::Speed;
Q_DECLARE_METATYPE(ClockRunner::Speed)

namespace {

// A runner whose steps move hands the way the window applies them.
struct Fixture {
    FakeComputer computer;
    ShownTime hands;
    ClockRunner runner{[this] { return ClockRunner::Clock{hands.ji, hands.fun}; }};
    int steps = 0;
    int moves = 0;
    // Every step is a single minute on, recorded as the minute hand's.
    bool everyStepOneMinuteOn = true;

    Fixture(QTime at, std::int32_t ji, std::int32_t fun, bool afternoon) {
        computer.wall = QDateTime(QDate(2024, 4, 8), at);
        hands.ji = ji;
        hands.fun = fun;
        hands.afternoon = afternoon;
        hands.settle();
        runner.setSources(computer.sources());
        QObject::connect(
            &runner, &ClockRunner::handStepped, &runner,
            [this](std::int32_t j, std::int32_t f, std::int32_t code, std::int32_t minutes) {
                everyStepOneMinuteOn =
                    everyStepOneMinuteOn && code == kMinuteForward && minutes == 1;
                hands.step(j, f, minutes);
                ++steps;
            });
        QObject::connect(&runner, &ClockRunner::moved, &runner, [this] { ++moves; });
    }

    QTimer *timer() { return runner.findChild<QTimer *>(); }
};

} // namespace

class TestClockRunner : public QObject {
    Q_OBJECT

private slots:
    void stepsAsTimeGoesBy_data();
    void stepsAsTimeGoesBy();
    void waitsForTheNextStep_data();
    void waitsForTheNextStep();
    void ticksWithNothingDueStepNothing();
    void stopEndsTheRunning();
    void aNewSpeedStartsFromThatMoment();
    void aClockSetBackMakesTheHandsWait();
};

void TestClockRunner::stepsAsTimeGoesBy_data() {
    QTest::addColumn<Speed>("speed");
    QTest::addColumn<QTime>("at");    // the computer's time at the start
    QTest::addColumn<QTime>("hands"); // the hands at the start, 午前 unless `pm`
    QTest::addColumn<bool>("pm");
    QTest::addColumn<qint64>("waited"); // the computer ran on, awake
    QTest::addColumn<qint64>("slept");  // then slept
    QTest::addColumn<QTime>("shown");   // the hands after one tick
    QTest::addColumn<bool>("shownPm");
    QTest::addColumn<int>("steps");

    const Speed real = Speed::RealTime;
    const QTime t1023(10, 23, 45);
    QTest::newRow("real time: no step before the computer's minute turns")
        << real << t1023 << QTime(10, 23) << false << qint64(14999) << qint64(0) << QTime(10, 23)
        << false << 0;
    QTest::newRow("real time: a step as the computer's minute turns, not a minute after the start")
        << real << t1023 << QTime(10, 23) << false << qint64(15000) << qint64(0) << QTime(10, 24)
        << false << 1;
    QTest::newRow("real time: a minute a minute")
        << real << t1023 << QTime(10, 23) << false << qint64(15000 + 9 * 60000) << qint64(0)
        << QTime(10, 33) << false << 10;
    QTest::newRow("real time: hands set elsewhere go on with the computer's minutes")
        << real << t1023 << QTime(3, 0) << false << qint64(15000 + 60000) << qint64(0)
        << QTime(3, 2) << false << 2;
    QTest::newRow("real time: 10:59 carries into 11:00")
        << real << QTime(10, 59, 30) << QTime(10, 59) << false << qint64(30000) << qint64(0)
        << QTime(11, 0) << false << 1;
    QTest::newRow("real time: 午前11:59 goes on to 午後12:00")
        << real << QTime(11, 59, 59) << QTime(11, 59) << false << qint64(1000) << qint64(0)
        << QTime(12, 0) << true << 1;
    QTest::newRow("real time: 午後11:59 goes on to 午前12:00")
        << real << QTime(23, 59, 59) << QTime(11, 59) << true << qint64(1000) << qint64(0)
        << QTime(12, 0) << false << 1;
    QTest::newRow("real time: the minutes the computer slept are caught up")
        << real << t1023 << QTime(10, 23) << false << qint64(0) << qint64(90 * 60000)
        << QTime(11, 53) << false << 90;

    const Speed sixty = Speed::Sixty;
    QTest::newRow("60x: no step before a second")
        << sixty << t1023 << QTime(10, 23) << false << qint64(999) << qint64(0) << QTime(10, 23)
        << false << 0;
    QTest::newRow("60x: a minute a second, from the start, not the computer's minute")
        << sixty << QTime(10, 23, 59, 500) << QTime(10, 23) << false << qint64(1000) << qint64(0)
        << QTime(10, 24) << false << 1;
    QTest::newRow("60x: an hour a minute, the short hand carried")
        << sixty << t1023 << QTime(3, 0) << false << qint64(60000) << qint64(0) << QTime(4, 0)
        << false << 60;

    const Speed six00 = Speed::SixHundred;
    QTest::newRow("600x: no step before 100 ms")
        << six00 << t1023 << QTime(10, 23) << false << qint64(99) << qint64(0) << QTime(10, 23)
        << false << 0;
    QTest::newRow("600x: a minute every 100 ms")
        << six00 << t1023 << QTime(10, 23) << false << qint64(100) << qint64(0) << QTime(10, 24)
        << false << 1;
    QTest::newRow("600x: ten minutes a second")
        << six00 << t1023 << QTime(10, 55) << false << qint64(1000) << qint64(0) << QTime(11, 5)
        << false << 10;
    QTest::newRow("600x: twelve hours in 72 seconds turn 午前 to 午後")
        << six00 << t1023 << QTime(9, 15) << false << qint64(72000) << qint64(0) << QTime(9, 15)
        << true << 720;
    QTest::newRow("600x: the time the computer slept runs nothing")
        << six00 << t1023 << QTime(10, 23) << false << qint64(100) << qint64(3600000)
        << QTime(10, 24) << false << 1;
}

void TestClockRunner::stepsAsTimeGoesBy() {
    QFETCH(Speed, speed);
    QFETCH(QTime, at);
    QFETCH(QTime, hands);
    QFETCH(bool, pm);
    QFETCH(qint64, waited);
    QFETCH(qint64, slept);
    QFETCH(QTime, shown);
    QFETCH(bool, shownPm);
    QFETCH(int, steps);

    Fixture f(at, hands.hour() == 0 ? 12 : hands.hour(), hands.minute(), pm);
    f.runner.start(speed);
    f.computer.wait(waited);
    f.computer.sleep(slept);
    f.runner.tick();
    QCOMPARE(f.hands.ji, shown.hour() == 0 ? 12 : shown.hour());
    QCOMPARE(f.hands.fun, shown.minute());
    QCOMPARE(f.hands.afternoon, shownPm);
    QCOMPARE(f.steps, steps);
    QVERIFY(f.everyStepOneMinuteOn);
    // However many steps a tick took, the clock is drawn once for them.
    QCOMPARE(f.moves, steps > 0 ? 1 : 0);
    QVERIFY(f.runner.isRunning());
}

void TestClockRunner::waitsForTheNextStep_data() {
    QTest::addColumn<Speed>("speed");
    QTest::addColumn<QTime>("at");
    QTest::addColumn<qint64>("waited"); // before a tick, 0 for none
    QTest::addColumn<int>("wait");      // the timer's wait after the start or the tick

    QTest::newRow("real time: until the computer's next minute")
        << Speed::RealTime << QTime(10, 23, 45) << qint64(0) << 15000;
    QTest::newRow("real time: after a step, a whole minute")
        << Speed::RealTime << QTime(10, 23, 45) << qint64(15000) << 60000;
    QTest::newRow("60x: a second") << Speed::Sixty << QTime(10, 23, 45) << qint64(0) << 1000;
    QTest::newRow("600x: 100 ms") << Speed::SixHundred << QTime(10, 23, 45) << qint64(0) << 100;
    QTest::newRow("600x: a late tick waits only the rest of the next step")
        << Speed::SixHundred << QTime(10, 23, 45) << qint64(250) << 50;
}

void TestClockRunner::waitsForTheNextStep() {
    QFETCH(Speed, speed);
    QFETCH(QTime, at);
    QFETCH(qint64, waited);
    QFETCH(int, wait);

    Fixture f(at, 10, 23, false);
    f.runner.start(speed);
    if (waited > 0) {
        f.computer.wait(waited);
        f.runner.tick();
    }
    QVERIFY(f.timer()->isActive());
    QCOMPARE(f.timer()->interval(), wait);
}

void TestClockRunner::ticksWithNothingDueStepNothing() {
    // A timer that ends its wait early, or a tick the test makes, finds no
    // minute due: the hands stay, nothing is drawn, and the wait goes on.
    Fixture f(QTime(10, 23, 45), 10, 23, false);
    f.runner.start(Speed::SixHundred);
    for (int i = 0; i < 3; ++i) {
        f.computer.wait(30);
        f.runner.tick();
    }
    QCOMPARE(f.steps, 0);
    QCOMPARE(f.moves, 0);
    QCOMPARE(f.timer()->interval(), 10);
    f.computer.wait(10);
    f.runner.tick();
    QCOMPARE(f.steps, 1);
    QCOMPARE(f.hands.fun, 24);
}

void TestClockRunner::stopEndsTheRunning() {
    Fixture f(QTime(10, 23, 45), 10, 23, false);
    QSignalSpy stopped(&f.runner, &ClockRunner::stopped);
    // Stopping a clock that does not run tells nothing.
    f.runner.stop();
    QCOMPARE(stopped.count(), 0);

    f.runner.start(Speed::SixHundred);
    f.computer.wait(100);
    f.runner.tick();
    QCOMPARE(f.steps, 1);
    f.runner.stop();
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!f.runner.isRunning());
    QVERIFY(!f.timer()->isActive());
    // The minutes due after the stop never come, whatever ticks.
    f.computer.wait(10000);
    f.runner.tick();
    QCOMPARE(f.steps, 1);
    f.runner.stop();
    QCOMPARE(stopped.count(), 1);

    // Started again, it counts from then: the stopped time is not made up.
    f.runner.start(Speed::SixHundred);
    f.computer.wait(100);
    f.runner.tick();
    QCOMPARE(f.steps, 2);
    QCOMPARE(f.hands.fun, 25);
}

void TestClockRunner::aNewSpeedStartsFromThatMoment() {
    Fixture f(QTime(10, 23, 45), 10, 23, false);
    f.runner.start(Speed::RealTime);
    f.computer.wait(10000);
    // Fast forward from 10:23:55: its first minute takes 100 ms from now, and
    // the ten seconds before count for nothing.
    f.runner.start(Speed::SixHundred);
    QCOMPARE(f.runner.speed(), Speed::SixHundred);
    f.computer.wait(100);
    f.runner.tick();
    QCOMPARE(f.steps, 1);
    // Back at the computer's speed, it keeps to the computer's minute again.
    f.runner.start(Speed::RealTime);
    QCOMPARE(f.timer()->interval(), 4900);
    f.computer.wait(4900);
    f.runner.tick();
    QCOMPARE(f.steps, 2);
    QCOMPARE(f.hands.fun, 25);
}

void TestClockRunner::aClockSetBackMakesTheHandsWait() {
    Fixture f(QTime(10, 23, 45), 10, 23, false);
    f.runner.start(Speed::RealTime);
    f.computer.wait(15000);
    f.runner.tick();
    QCOMPARE(f.hands.fun, 24);
    // The computer's clock goes back an hour: the hands do not go back, and
    // wait no more than a minute at a time to look again.
    f.computer.sleep(-3600000);
    f.runner.tick();
    QCOMPARE(f.steps, 1);
    QCOMPARE(f.timer()->interval(), 60000);
    // Back at 10:24, the minute already shown is not stepped again.
    f.computer.wait(3600000);
    f.runner.tick();
    QCOMPARE(f.steps, 1);
    f.computer.wait(60000);
    f.runner.tick();
    QCOMPARE(f.steps, 2);
    QCOMPARE(f.hands.fun, 25);
}

QTEST_GUILESS_MAIN(TestClockRunner)
#include "tst_clock_runner.moc"
