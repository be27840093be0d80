// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's time on the hands: 「いまの時刻」 sets it once, and
// 「とけいを うごかす」 runs the hands on by themselves until a child takes
// them, a key moves one or the quiz begins, counting nothing as time gone by.
// The pointer's events go through the window, as the window system sends them.
#define QTEST_QPA_MOUSE_HANDLING
#include "fake_computer.h"
#include "recording_speaker.h"
#include "window_fixture.h"

#include "clock/geometry.h"
#include "platform/panel.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRunningClock : public QObject, WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        finger = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    }
    void init();
    void cleanup() { stopWindow(); }

    void nowButtonSetsTheComputersTime_data();
    void nowButtonSetsTheComputersTime();
    void nowButtonCoversAndSaysTheNewTime();
    void checkBoxRunsTheHands_data();
    void checkBoxRunsTheHands();
    void aSpeedChosenWhileRunningTakesOverAtOnce();
    void takingTheHandsStopsTheRunning_data();
    void takingTheHandsStopsTheRunning();
    void theQuizStopsTheRunningAndKeepsItsHands();
    void runningCountsNoTimeGoneBy();
    void theRunningIsNotKeptForTheNextStart();

private:
    FakeComputer computer;
    RecordingSpeaker *speaker = nullptr;
    QPointingDevice *finger = nullptr;

    void setTime(int ji, int fun) {
        FormProbe f = probe();
        f.ji() = ji;
        f.fun() = fun;
        f.CreateClock();
    }
    QString shown() {
        FormProbe f = probe();
        return u"%1:%2"_s.arg(f.ji()).arg(f.fun(), 2, 10, QChar(u'0'));
    }
    // The hands as last drawn stand where the time puts them.
    bool drawnAtTheTime() {
        FormProbe f = probe();
        const TPoint centre{f.size() / 2, f.size() / 2};
        const DialMeasures m = dialMeasures(f.size());
        const TPoint minuteTip = PolarPoint(centre, m.minuteTip, minuteHandAngle(f.fun()));
        const TPoint hourTip = PolarPoint(centre, m.hourTip, hourHandAngle(f.ji(), f.fun()));
        return QPoint(f.fux(), f.fuy()) == QPoint(minuteTip.x, minuteTip.y) &&
               QPoint(f.jix(), f.jiy()) == QPoint(hourTip.x, hourTip.y);
    }
    void startRunning(int speedIndex) {
        form->RunSpeed->setCurrentIndex(speedIndex);
        form->RunCheck->click();
        QVERIFY(form->RunCheck->isChecked());
        QVERIFY(probe().clockRunner().isRunning());
    }
    // The computer runs on `ms` and the runner's timer comes round.
    void runFor(qint64 ms) {
        computer.wait(ms);
        probe().clockRunner().tick();
    }
};

void TestRunningClock::init() {
    enterFolder();
    auto owned = std::make_unique<RecordingSpeaker>();
    speaker = owned.get();
    openWindow(true, std::move(owned));
    // The pointer rests on the window before the first press, as a person's does.
    QTest::mouseMove(form.get(), QPoint(5, 30));
    computer = FakeComputer{};
    probe().clockRunner().setSources(computer.sources());
}

void TestRunningClock::nowButtonSetsTheComputersTime_data() {
    QTest::addColumn<QTime>("computer");
    QTest::addColumn<QString>("hands");
    QTest::addColumn<bool>("afternoon");
    QTest::newRow("a morning") << QTime(9, 41, 30) << "9:41" << false;
    QTest::newRow("an afternoon: 15時 on the dial is 3, 午後") << QTime(15, 5) << "3:05" << true;
    QTest::newRow("midnight stands at 12, 午前") << QTime(0, 0) << "12:00" << false;
    QTest::newRow("half past noon stands at 12, 午後") << QTime(12, 30) << "12:30" << true;
    QTest::newRow("a minute before midnight") << QTime(23, 59, 59) << "11:59" << true;
}

void TestRunningClock::nowButtonSetsTheComputersTime() {
    QFETCH(QTime, computer);
    QFETCH(QString, hands);
    QFETCH(bool, afternoon);
    // From the other half of the day than the computer's.
    probe().afternoon() = !afternoon;
    setTime(6, 30);
    this->computer.wall.setTime(computer);
    form->NowButton->click();
    QCOMPARE(shown(), hands);
    QCOMPARE(probe().afternoon(), afternoon);
    // Drawn at once, and set once: the hands do not run on.
    QVERIFY(drawnAtTheTime());
    this->computer.wait(600000);
    QTest::qWait(20);
    QCOMPARE(shown(), hands);
}

void TestRunningClock::nowButtonCoversAndSaysTheNewTime() {
    form->SpeakCheck->setChecked(true);
    computer.wall.setTime(QTime(15, 15));
    form->NowButton->click();
    QCOMPARE(speaker->said, QStringList{u"さんじ じゅうごふん"_s});
    // With the answer hidden, the new time hides again, and is not given away.
    form->CoverCheck->setChecked(true);
    FormProbe f = probe();
    f.readoutBox().setCovered(false);
    computer.wall.setTime(QTime(8, 0));
    form->NowButton->click();
    QCOMPARE(shown(), "8:00");
    QVERIFY(f.readoutBox().covered());
    QCOMPARE(speaker->said.size(), 1);
}

void TestRunningClock::checkBoxRunsTheHands_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("hands");
    // The computer's clock stands at 10:23:45; the hands at 10:58.
    QTest::newRow("ふつう: on as the computer's minute turns") << 0 << qint64(15000) << "10:59";
    QTest::newRow("ふつう: a minute later, across the hour") << 0 << qint64(75000) << "11:00";
    QTest::newRow("60ばい: a minute a second") << 1 << qint64(3000) << "11:01";
    QTest::newRow("600ばい: ten minutes a second") << 2 << qint64(1000) << "11:08";
}

void TestRunningClock::checkBoxRunsTheHands() {
    QFETCH(int, speed);
    QFETCH(qint64, ms);
    QFETCH(QString, hands);
    setTime(10, 58);
    startRunning(speed);
    runFor(ms);
    QCOMPARE(shown(), hands);
    // Drawn with the next frame, however many steps the tick took.
    QVERIFY(!drawnAtTheTime());
    QTRY_VERIFY(drawnAtTheTime());
    QVERIFY(form->RunCheck->isChecked());
    // Unticked, the hands stay where they are.
    form->RunCheck->click();
    QVERIFY(!probe().clockRunner().isRunning());
    runFor(600000);
    QCOMPARE(shown(), hands);
}

void TestRunningClock::aSpeedChosenWhileRunningTakesOverAtOnce() {
    setTime(10, 58);
    startRunning(0);
    runFor(5000);
    form->RunSpeed->setCurrentIndex(2);
    QVERIFY(form->RunCheck->isChecked());
    runFor(100);
    QCOMPARE(shown(), "10:59");
    form->RunSpeed->setCurrentIndex(1);
    runFor(1000);
    QCOMPARE(shown(), "11:00");
}

void TestRunningClock::takingTheHandsStopsTheRunning_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stops");
    QTest::newRow("a drag of the minute hand") << "drag minute" << true;
    QTest::newRow("a drag of the hour hand") << "drag hour" << true;
    QTest::newRow("a press on the minute hand that does not move it") << "press minute" << true;
    QTest::newRow("a finger on the minute hand's shaft, held still") << "finger" << true;
    QTest::newRow("a hand key") << "key" << true;
    QTest::newRow("a slide of the dial leaves it running") << "slide" << false;
}

void TestRunningClock::takingTheHandsStopsTheRunning() {
    QFETCH(QString, how);
    QFETCH(bool, stops);
    setTime(3, 0);
    startRunning(2);
    runFor(100);
    QCOMPARE(shown(), "3:01");
    probe().drawPendingClock();

    FormProbe f = probe();
    if (how == "drag minute") {
        dragHandInWindow(false, 90);
        QCOMPARE(shown(), "3:15");
    } else if (how == "drag hour") {
        dragHandInWindow(true, 180);
        QCOMPARE(shown(), "6:01");
    } else if (how == "press minute") {
        const QPoint tip = inWindow(form->Image3, QPoint(f.fux(), f.fuy()));
        QTest::mousePress(form.get(), Qt::LeftButton, {}, tip);
        // Held still, the hand stays under the finger.
        runFor(1000);
        QCOMPARE(shown(), "3:01");
        QTest::mouseRelease(form.get(), Qt::LeftButton, {}, tip);
    } else if (how == "finger") {
        const int s = f.size();
        const TPoint shaft = PolarPoint({s / 2, s / 2}, s / 5, minuteHandAngle(f.fun()));
        const QPoint at = form->Image3->pos() + QPoint(shaft.x, shaft.y);
        QTest::touchEvent(form.get(), finger).press(0, at, form.get());
        runFor(1000);
        QCOMPARE(shown(), "3:01");
        QTest::touchEvent(form.get(), finger).release(0, at, form.get());
    } else if (how == "key") {
        QTest::keyClick(form->windowHandle(), Qt::Key_Left);
        QCOMPARE(shown(), "3:00");
    } else {
        // A press on the dial away from both hands, moved sideways.
        const int s = f.size();
        const QPoint from = inWindow(form->Image3, QPoint(s / 2 + s / 5, s / 2 + s / 5));
        QTest::mousePress(form.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(form.get(), from + QPoint(40, 0));
        QTest::mouseRelease(form.get(), Qt::LeftButton, {}, from + QPoint(40, 0));
    }
    QCOMPARE(form->RunCheck->isChecked(), !stops);
    QCOMPARE(f.clockRunner().isRunning(), !stops);
    const QString left = shown();
    runFor(1000);
    if (stops)
        QCOMPARE(shown(), left);
    else
        QVERIFY(shown() != left);
}

void TestRunningClock::theQuizStopsTheRunningAndKeepsItsHands() {
    startRunning(1);
    form->RadioGroup3->setItemIndex(2);
    QVERIFY(!form->RunCheck->isChecked());
    QVERIFY(!probe().clockRunner().isRunning());
    const QString left = shown();
    runFor(60000);
    QCOMPARE(shown(), left);
    // The quiz's hands are its own: neither the button nor the running reach them.
    QVERIFY(!form->NowButton->isEnabled());
    QVERIFY(!form->RunCheck->isEnabled());
    for (int mode : {0, 1}) {
        form->RadioGroup3->setItemIndex(mode);
        QVERIFY(form->NowButton->isEnabled());
        QVERIFY(form->RunCheck->isEnabled());
        QVERIFY(!form->RunCheck->isChecked());
        form->RadioGroup3->setItemIndex(2);
    }
}

void TestRunningClock::runningCountsNoTimeGoneBy() {
    form->RadioGroup3->setItemIndex(1);
    setTime(10, 8);
    QTest::mouseClick(form->Panel6, Qt::LeftButton);
    FormProbe f = probe();
    QVERIFY(f.elapsed().isSet());
    startRunning(2);
    runFor(6000);
    QCOMPARE(shown(), "11:08");
    QCOMPARE(f.elapsed().minutes(), 0);
    QVERIFY(f.elapsed().isSet());
    // The child's own steps count again once the running stops.
    QTest::keyClick(form->windowHandle(), Qt::Key_Right);
    QVERIFY(!f.clockRunner().isRunning());
    QCOMPARE(f.elapsed().minutes(), 1);
}

void TestRunningClock::theRunningIsNotKeptForTheNextStart() {
    startRunning(2);
    form->close();
    QVERIFY(!form->isVisible());
    openWindow();
    QVERIFY(!form->RunCheck->isChecked());
    QVERIFY(!probe().clockRunner().isRunning());
    // The speed the teacher chose is kept.
    QCOMPARE(form->RunSpeed->currentIndex(), 2);
}

QTEST_MAIN(TestRunningClock)
#include "tst_running_clock.moc"
