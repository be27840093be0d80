// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's lock on the bar: the top edge alone brings nothing down, the
// teacher's hold or the bar's keys and then the number do; a wrong number
// does not; the number is kept only as its key; the window system's close is
// turned away while a logout still closes in order.
#define QTEST_QPA_MOUSE_HANDLING

#include "settings_lines.h"
#include "window_fixture.h"

#include "app/bar_lock.h"
#include "app/lock_number_pad.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/timer.h"
#include "storage/lock_number.h"
#include "storage/settings_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QString kNumber = u"2580"_s;

LockNumberPad *openPad() {
    return qobject_cast<LockNumberPad *>(QApplication::activeModalWidget());
}

} // namespace

class TestTeacherLock : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() {
        finger = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    }
    void cleanup();

    void theTopEdgeAloneBringsNothingDown();
    void theHoldThenTheNumberBringsTheBarDown_data();
    void theHoldThenTheNumberBringsTheBarDown();
    void aWrongNumberKeepsTheBarUp();
    void theHoldEndsWhenThePointerLeavesTheEdge_data();
    void theHoldEndsWhenThePointerLeavesTheEdge();
    void theBarsKeysAskForTheNumber();
    void theLockHoldsAgainOnceTheBarIsAway();
    void choosingTheNumberKeepsOnlyItsKey();
    void aNumberTypedDifferentlyTwiceSetsNoLock();
    void kioskWithoutANumberOpensToTheHold();
    void theWindowSystemsCloseIsTurnedAway_data();
    void theWindowSystemsCloseIsTurnedAway();
    void aLogoutStillClosesAndSaves();
    void theFirstStartTellsWhereTheBarIs_data();
    void theFirstStartTellsWhereTheBarIs();

private:
    QPointingDevice *finger = nullptr;

    // A clock whose settings hold the lock with kNumber, made quickly.
    void startLocked() {
        enterFolder();
        QFile f(dir->filePath(u"qelvo.ini"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray lock = lockLineFor(kNumber, QByteArray(16, 'k'), 1).toLatin1();
        f.write(joined(withLine(firstRunLines() + firstRunLaterLines(), kLockLine, lock)));
        f.close();
        openWindow();
        QVERIFY(form->LockCheck->isChecked());
        // From between the bar's bounds, so that the next move is a change.
        moveTo(50);
    }
    void moveTo(int y) { QTest::mouseMove(form.get(), {5, y}); }
    bool parked() const { return form->Panel1->y() < 0; }
    void waitDown() { QTRY_VERIFY(form->Panel1->y() >= 0); }
    // The pad the hold brings, once it has been held long enough; null when
    // none came.
    LockNumberPad *holdAtTheTop() {
        moveTo(3);
        return QTest::qWaitFor([] { return openPad() != nullptr; }, 2 * BarLock::kHoldMs)
                   ? openPad()
                   : nullptr;
    }
    QByteArray settingsFile() const {
        QFile f(dir->filePath(u"qelvo.ini"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

void TestTeacherLock::cleanup() {
    if (LockNumberPad *pad = openPad())
        pad->reject();
    stopWindow();
}

void TestTeacherLock::theTopEdgeAloneBringsNothingDown() {
    startLocked();
    moveTo(3);
    // Well within the hold, and with moves along the edge as a child makes them.
    for (int i = 0; i < 10; ++i) {
        QTest::mouseMove(form.get(), {100 + i, 2});
        QTest::qWait(BarLock::kHoldMs / 20);
    }
    QVERIFY(!probe().barTimer()->enabled());
    QVERIFY(parked());
    QVERIFY(!openPad());
}

void TestTeacherLock::theHoldThenTheNumberBringsTheBarDown_data() {
    QTest::addColumn<bool>("byFinger");
    QTest::addColumn<bool>("onPadKeys");
    QTest::newRow("the mouse held at the top, the number typed") << false << false;
    QTest::newRow("a finger held still at the top, the number on the pad") << true << true;
}

void TestTeacherLock::theHoldThenTheNumberBringsTheBarDown() {
    QFETCH(bool, byFinger);
    QFETCH(bool, onPadKeys);
    startLocked();
    if (byFinger)
        QTest::touchEvent(form.get(), finger).press(0, {600, 3}, form.get());
    else
        moveTo(3);
    QTRY_VERIFY_WITH_TIMEOUT(openPad() != nullptr, 2 * BarLock::kHoldMs);
    LockNumberPad *pad = openPad();
    QCOMPARE(pad->prompt(), u"先生の番号を入れてください"_s);
    QVERIFY(parked());
    if (onPadKeys) {
        for (QChar d : kNumber)
            QTest::mouseClick(pad->digitKey(d.digitValue()), Qt::LeftButton);
    } else {
        QTest::keyClicks(pad, kNumber);
    }
    QTRY_VERIFY(!openPad());
    waitDown();
    // Down, everything on it is the teacher's: a move over it keeps it there.
    QTest::mouseMove(form.get(), {700, 30});
    QTest::qWait(50);
    QVERIFY(form->Panel1->y() >= 0);
    if (byFinger)
        QTest::touchEvent(form.get(), finger).release(0, {600, 3}, form.get());
}

void TestTeacherLock::aWrongNumberKeepsTheBarUp() {
    startLocked();
    LockNumberPad *pad = holdAtTheTop();
    QVERIFY(pad);
    QTest::keyClicks(pad, u"2581"_s);
    QCOMPARE(openPad(), pad);
    QCOMPARE(pad->prompt(), u"番号がちがいます。もう一度入れてください"_s);
    QTest::qWait(50);
    QVERIFY(parked());
    QVERIFY(!probe().barTimer()->enabled());
    // Cancelled, the bar stays up too.
    QTest::keyClick(pad, Qt::Key_Escape);
    QTRY_VERIFY(!openPad());
    QTest::qWait(50);
    QVERIFY(parked());
}

void TestTeacherLock::theHoldEndsWhenThePointerLeavesTheEdge_data() {
    QTest::addColumn<bool>("byFinger");
    QTest::newRow("the mouse moved down from the edge") << false;
    QTest::newRow("the finger lifted") << true;
}

void TestTeacherLock::theHoldEndsWhenThePointerLeavesTheEdge() {
    QFETCH(bool, byFinger);
    startLocked();
    if (byFinger)
        QTest::touchEvent(form.get(), finger).press(0, {600, 3}, form.get());
    else
        moveTo(3);
    QTest::qWait(BarLock::kHoldMs * 2 / 3);
    if (byFinger)
        QTest::touchEvent(form.get(), finger).release(0, {600, 3}, form.get());
    else
        moveTo(40);
    // Back at the edge: the hold starts again from nothing.
    if (!byFinger)
        moveTo(3);
    QTest::qWait(BarLock::kHoldMs * 2 / 3);
    QVERIFY(!openPad());
    QVERIFY(parked());
}

void TestTeacherLock::theBarsKeysAskForTheNumber() {
    startLocked();
    QTest::keyClick(form.get(), Qt::Key_F10);
    LockNumberPad *pad = openPad();
    QVERIFY(pad);
    QTest::keyClicks(pad, kNumber);
    QTRY_VERIFY(!openPad());
    waitDown();
    // Asked from the keyboard, the bar takes the keyboard.
    QTRY_VERIFY(form->Panel1->isAncestorOf(QApplication::focusWidget()));
}

void TestTeacherLock::theLockHoldsAgainOnceTheBarIsAway() {
    startLocked();
    LockNumberPad *pad = holdAtTheTop();
    QVERIFY(pad);
    QTest::keyClicks(pad, kNumber);
    waitDown();
    moveTo(400);
    QTRY_VERIFY(parked() && !probe().barTimer()->enabled());
    moveTo(3);
    QTest::qWait(BarLock::kHoldMs / 3);
    QVERIFY(parked());
    QVERIFY(!probe().barTimer()->enabled());
}

void TestTeacherLock::choosingTheNumberKeepsOnlyItsKey() {
    startWindow();
    moveTo(50);
    moveTo(3);
    waitDown();
    QTest::mouseClick(form->LockCheck, Qt::LeftButton);
    LockNumberPad *pad = openPad();
    QVERIFY(pad);
    QTest::keyClicks(pad, kNumber);
    QCOMPARE(pad->prompt(), u"たしかめます。同じ番号をもう一度入れてください"_s);
    QVERIFY(!form->LockCheck->isChecked() || openPad());
    QTest::keyClicks(pad, kNumber);
    QTRY_VERIFY(!openPad());
    QVERIFY(form->LockCheck->isChecked());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTRY_VERIFY(!form->isVisible());

    const QByteArray file = settingsFile();
    const QList<QByteArray> lines = file.split('\n');
    QCOMPARE(file.count("\r\n"), kSettingsLinesWritten);
    QVERIFY2(!file.contains(kNumber.toLatin1()), file.constData());
    QVERIFY(lockNumberMatches(QString::fromLatin1(lines[kLockLine - 1].chopped(1)), kNumber));

    // The next start is locked with it.
    openWindow();
    QVERIFY(form->LockCheck->isChecked());
    moveTo(50);
    pad = holdAtTheTop();
    QVERIFY(pad);
    QTest::keyClicks(pad, kNumber);
    waitDown();
    // The teacher takes the lock off again: its line is empty again.
    QTest::mouseClick(form->LockCheck, Qt::LeftButton);
    QVERIFY(!form->LockCheck->isChecked());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTRY_VERIFY(!form->isVisible());
    QCOMPARE(settingsFile().count("\r\n"), kSettingsLinesWritten);
    QCOMPARE(settingsFile().split('\n')[kLockLine - 1], QByteArray("\r"));
}

void TestTeacherLock::aNumberTypedDifferentlyTwiceSetsNoLock() {
    startWindow();
    moveTo(50);
    moveTo(3);
    waitDown();
    QTest::mouseClick(form->LockCheck, Qt::LeftButton);
    LockNumberPad *pad = openPad();
    QVERIFY(pad);
    QTest::keyClicks(pad, kNumber);
    QTest::keyClicks(pad, u"2581"_s);
    QCOMPARE(openPad(), pad);
    QCOMPARE(pad->prompt(), u"番号が合いません。4けたの番号を決めなおしてください"_s);
    pad->reject();
    QVERIFY(!form->LockCheck->isChecked());
    // Nothing locks the bar: the top edge brings it down at once.
    moveTo(400);
    QTRY_VERIFY(parked() && !probe().barTimer()->enabled());
    moveTo(3);
    waitDown();
}

void TestTeacherLock::kioskWithoutANumberOpensToTheHold() {
    startWindow();
    form->lockForThisRun();
    moveTo(50);
    moveTo(3);
    QTest::qWait(BarLock::kHoldMs / 3);
    QVERIFY(parked());
    // The hold alone, with no number to ask.
    QTRY_VERIFY_WITH_TIMEOUT(form->Panel1->y() >= 0, 2 * BarLock::kHoldMs);
    QVERIFY(!openPad());
}

void TestTeacherLock::theWindowSystemsCloseIsTurnedAway_data() {
    QTest::addColumn<bool>("bySetting");
    QTest::newRow("the lock set on the 全体 tab") << true;
    QTest::newRow("--kiosk") << false;
}

void TestTeacherLock::theWindowSystemsCloseIsTurnedAway() {
    QFETCH(bool, bySetting);
    if (bySetting) {
        startLocked();
    } else {
        startWindow();
        form->lockForThisRun();
    }
    // As Alt+F4 asks it: the window system's close, not the program's.
    form->windowHandle()->close();
    QTest::qWait(50);
    QVERIFY(form->isVisible());
    QVERIFY(!QFile::exists(dir->filePath(u"Tlog.txt"_s)));
    // "終了" still closes, and the settings are written.
    const QByteArray before = settingsFile();
    QTest::keyClick(form.get(), Qt::Key_F10);
    if (bySetting) {
        QVERIFY(openPad());
        QTest::keyClicks(openPad(), kNumber);
    }
    waitDown();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTRY_VERIFY(!form->isVisible());
    QCOMPARE(settingsFile().count("\r\n"), kSettingsLinesWritten);
    if (bySetting)
        QCOMPARE(settingsFile(), before);
}

void TestTeacherLock::aLogoutStillClosesAndSaves() {
    startLocked();
    // Even with the teacher's number asked for on the screen.
    QVERIFY(holdAtTheTop());
    QFile::remove(dir->filePath(u"qelvo.ini"_s));
    QCOMPARE(::raise(SIGTERM), 0);
    QTRY_VERIFY(!form->isVisible());
    const QList<QByteArray> lines = settingsFile().split('\n');
    QCOMPARE(lines.size(), kSettingsLinesWritten + 1);
    QVERIFY(lockNumberMatches(QString::fromLatin1(lines[kLockLine - 1].chopped(1)), kNumber));
}

void TestTeacherLock::theFirstStartTellsWhereTheBarIs_data() {
    QTest::addColumn<bool>("settingsFile");
    QTest::addColumn<bool>("kiosk");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no settings file: the first start") << false << false << true;
    QTest::newRow("a settings file: a teacher who knows") << true << false << false;
    QTest::newRow("no settings file, but locked: nothing for the children")
        << false << true << false;
}

void TestTeacherLock::theFirstStartTellsWhereTheBarIs() {
    QFETCH(bool, settingsFile);
    QFETCH(bool, kiosk);
    QFETCH(bool, shown);
    enterFolder();
    if (settingsFile) {
        QFile f(dir->filePath(u"qelvo.ini"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(joined(firstRunLines() + firstRunLaterLines()));
    }
    openWindow();
    if (kiosk)
        form->lockForThisRun();
    QCOMPARE(form->WelcomeLabel->isVisible(), shown);
    if (!shown)
        return;
    QCOMPARE(form->WelcomeLabel->text(),
             u"がめんの うえの はしに マウスを うごかすと せっていが でます"_s);
    // On the screen and as large as the rest of the window's texts.
    QVERIFY(form->rect().contains(form->WelcomeLabel->geometry()));
    QVERIFY(form->WelcomeLabel->font().pixelSize() >= 24);
    // A few seconds, then gone by itself.
    QTest::qWait(2000);
    QVERIFY(form->WelcomeLabel->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!form->WelcomeLabel->isVisible(), 10000);
}

QTEST_MAIN(TestTeacherLock)
#include "tst_teacher_lock.moc"
