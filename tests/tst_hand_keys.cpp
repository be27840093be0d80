// SPDX-License-Identifier: GPL-3.0-or-later
// The hands moved by keys: the arrows and PageUp/PageDown, which a presenter's
// remote sends, typed through the window system as a keyboard types them.
#define QTEST_QPA_MOUSE_HANDLING

#include "modal.h"
#include "window_fixture.h"

#include "clock/geometry.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/radio_group.h"
#include "platform/timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

// Types keys into a real clock window and checks where the hands end up, on an untouched clock
// that starts at 10:08. A key goes in at the window handle, Qt hands it to the focused widget, and
// what reaches the hands is read back through the probe as hour, minute, key code and tip
// positions. The tests then vary what stands between key and hands: a focused button, a text
// field, a sliding bar, a quiz whose hands are running. A fresh window is started before a test
// and stopped after it, so modes and focus don't carry over.
class TestHandKeys : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init() { startWindow(); }
    void cleanup() { stopWindow(); }

    void keysMoveTheHands_data();
    void keysMoveTheHands();
    void elapsedCountCountsEveryMinute();
    void aFocusedControlLeavesTheKeysToTheHands();
    void theCountFieldKeepsItsKeys();
    void aTextFieldKeepsTheHandKeys_data();
    void aTextFieldKeepsTheHandKeys();
    void theKeysComeBackWhenTheBarSlidesAway();
    void noKeyMovesTheQuizHandsOnTheirRun();
    void settingHandsWaitForAProblem();
    void theCreditTrailIsLeftAsItWas();
    void aKeyCoversTheAnswerAgain();

private:
    // Aimed at the window and not at a widget, so that Qt does the routing and the focused widget
    // gets the key first. Sending it to the form itself would pass by the very choice these tests
    // are about.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(form->windowHandle(), key, mods);
    }
    // Puts the hands somewhere without a key or a drag: the probe hands out references, so the
    // assignments change the form's own hour and minute, and CreateClock() must follow them.
    void setTime(int ji, int fun) {
        FormProbe f = probe();
        f.ji() = ji;
        f.fun() = fun;
        f.CreateClock();
    }
    // The hour is left as it is and the minute padded to two digits, so five past nine reads
    // "9:05". Expected strings have to be written the same way.
    QString shown() {
        FormProbe f = probe();
        return QStringLiteral("%1:%2").arg(f.ji()).arg(f.fun(), 2, 10, QChar(u'0'));
    }
};

// The last column is the code the form keeps in mji after the key: 3 and 4 for the minute on and
// back, 1 and 2 for the hour on and back. Shift changes the size of a minute step but not its
// code.
void TestHandKeys::keysMoveTheHands_data() {
    QTest::addColumn<QTime>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("code");

    const int right = Qt::Key_Right, left = Qt::Key_Left, down = Qt::Key_PageDown,
              up = Qt::Key_PageUp, hourUp = Qt::Key_Up, hourDown = Qt::Key_Down;
    QTest::newRow("Right: a minute on") << QTime(10, 8) << right << false << "10:09" << 3;
    QTest::newRow("Left: a minute back") << QTime(10, 8) << left << false << "10:07" << 4;
    QTest::newRow("PageDown: a minute on") << QTime(10, 8) << down << false << "10:09" << 3;
    QTest::newRow("PageUp: a minute back") << QTime(10, 8) << up << false << "10:07" << 4;
    QTest::newRow("Right at 10:59 carries into the hour")
        << QTime(10, 59) << right << false << "11:00" << 3;
    // The hour runs from 1 to 12, so the carry out of 12:59 must give 1:00, neither 13:00 nor
    // 0:00.
    QTest::newRow("Right at 12:59 carries to 1") << QTime(12, 59) << right << false << "1:00" << 3;
    QTest::newRow("Left at 1:00 carries back to 12")
        << QTime(1, 0) << left << false << "12:59" << 4;
    // 58 + 5 is 63, which is 3 minutes into the next hour: 11:03. Below, 2 - 5 borrows from 11 and
    // gives 10:57.
    QTest::newRow("Shift+Right across the hour: five minutes, carried")
        << QTime(10, 58) << right << true << "11:03" << 3;
    QTest::newRow("Shift+PageUp back across the hour")
        << QTime(11, 2) << up << true << "10:57" << 4;
    QTest::newRow("Shift+PageDown") << QTime(3, 10) << down << true << "3:15" << 3;
    QTest::newRow("Shift+Left") << QTime(3, 10) << left << true << "3:05" << 4;
    QTest::newRow("Up: an hour on") << QTime(10, 8) << hourUp << false << "11:08" << 1;
    QTest::newRow("Up at 12 goes to 1") << QTime(12, 30) << hourUp << false << "1:30" << 1;
    QTest::newRow("Down at 1 goes to 12") << QTime(1, 30) << hourDown << false << "12:30" << 2;
    QTest::newRow("Shift+Up is still an hour") << QTime(10, 8) << hourUp << true << "11:08" << 1;
}

void TestHandKeys::keysMoveTheHands() {
    QFETCH(QTime, from);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QString, to);
    QFETCH(int, code);
    setTime(from.hour(), from.minute());
    press(Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(shown(), to);
    FormProbe f = probe();
    QCOMPARE(f.mji(), code);
    // Redrawn: both tips stand where the new time puts the hands.
    const TPoint centre{f.size() / 2, f.size() / 2};
    // The tips are worked out afresh from the dial's size and the time now shown. The hour hand's
    // angle takes the minutes too, so a minute key has to move both tips, not just the long
    // hand's.
    const DialMeasures m = dialMeasures(f.size());
    const TPoint minuteTip = PolarPoint(centre, m.minuteTip, minuteHandAngle(f.fun()));
    const TPoint hourTip = PolarPoint(centre, m.hourTip, hourHandAngle(f.ji(), f.fun()));
    QCOMPARE(QPoint(f.fux(), f.fuy()), QPoint(minuteTip.x, minuteTip.y));
    QCOMPARE(QPoint(f.jix(), f.jiy()), QPoint(hourTip.x, hourTip.y));
}

// The count starts at 10:58 and follows the keys through the hour: +5 gives 5 at 11:03, +60 gives
// 65, then -1 and -60 leave 4 at 11:02. Taking the difference of the minute numbers alone, 3 - 58,
// would go wrong at the first key.
void TestHandKeys::elapsedCountCountsEveryMinute() {
    form->RadioGroup3->setItemIndex(1);
    setTime(10, 58);
    QTest::mouseClick(form->Panel6, Qt::LeftButton);
    QVERIFY(FormProbe(*form).elapsed().isSet());
    press(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(probe().elapsed().minutes(), 5);
    press(Qt::Key_Up);
    QCOMPARE(probe().elapsed().minutes(), 65);
    press(Qt::Key_PageUp);
    press(Qt::Key_Down);
    QCOMPARE(probe().elapsed().minutes(), 4);
    QCOMPARE(shown(), "11:02");
}

void TestHandKeys::aFocusedControlLeavesTheKeysToTheHands() {
    // A radio button of the bar would take the arrows to move its choice.
    QRadioButton *mode = form->RadioGroup3->button(0);
    mode->setFocus();
    // Focus may arrive a little later than the call that asks for it, so it is waited for. A key
    // pressed too early would go to another widget and test nothing here.
    QTRY_COMPARE(QApplication::focusWidget(), mode);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    // From 10:08, Right gives 10:09 and Down 9:09. The choice must still be the first one, since a
    // radio button that also took the arrows would have changed mode.
    QCOMPARE(form->RadioGroup3->itemIndex(), 0);
    QCOMPARE(shown(), "9:09");
    // A key of the quiz panel, after a click gave it the keyboard.
    form->RadioGroup3->setItemIndex(2);
    form->Button16->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form->Button16);
    press(Qt::Key_PageDown);
    QCOMPARE(shown(), "9:10");
}

void TestHandKeys::theCountFieldKeepsItsKeys() {
    form->Edit1->setText(QStringLiteral("12"));
    form->Edit1->setFocus();
    // The cursor is placed behind the last digit so that Left has a place to go and the positions
    // 1 and 2 below are certain.
    form->Edit1->setCursorPosition(2);
    QTRY_COMPARE(QApplication::focusWidget(), form->Edit1);
    // Left and Right move the field's cursor, Shift selects; nothing moves a hand.
    press(Qt::Key_Left);
    QCOMPARE(form->Edit1->cursorPosition(), 1);
    press(Qt::Key_Right);
    QCOMPARE(form->Edit1->cursorPosition(), 2);
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down})
        press(key);
    press(Qt::Key_PageDown, Qt::ShiftModifier);
    press(Qt::Key_Left, Qt::ShiftModifier);
    // One step of selection from the end picks the "2". That also shows that the Page and Up/Down
    // keys before it left the cursor where it was.
    QCOMPARE(form->Edit1->selectedText(), QStringLiteral("2"));
    QCOMPARE(form->Edit1->text(), QStringLiteral("12"));
    QCOMPARE(shown(), "10:08");
}

void TestHandKeys::aTextFieldKeepsTheHandKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("なまえ") << "name";
    QTest::newRow("問題の数") << "count";
    // Fields the bar does not have yet, of every kind that is typed into.
    QTest::newRow("a later line edit") << "line edit";
    QTest::newRow("a later number field") << "spin box";
    QTest::newRow("a later text of several lines") << "text";
}

void TestHandKeys::aTextFieldKeepsTheHandKeys() {
    QFETCH(QString, field);
    // The page must be the current one before a field on it can be seen and take the focus.
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    QWidget *w = nullptr;
    if (field == "name")
        w = form->NameEdit;
    else if (field == "count")
        w = form->Edit1;
    else if (field == "line edit")
        w = new QLineEdit(form->TabSheet3);
    else if (field == "spin box")
        w = new QSpinBox(form->TabSheet3);
    else
        w = new QPlainTextEdit(form->TabSheet3);
    // A child made after its parent is on screen stays hidden until shown, and a hidden widget
    // doesn't get the focus. The new fields belong to the tab page, which deletes them.
    w->show();
    w->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w);
    // Each key alone, so that no two undo each other.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left,
                        Qt::Key_Right}) {
        for (Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::ShiftModifier}) {
            press(key, mods);
            QVERIFY2(shown() == "10:08", qPrintable(QKeySequence(key | mods).toString()));
        }
    }
    // Had a key moved the focus away, the presses after it would have tested some other widget.
    QCOMPARE(QApplication::focusWidget(), w);
}

void TestHandKeys::theKeysComeBackWhenTheBarSlidesAway() {
    FormProbe f = probe();
    // Ticks the bar's timer by hand until tick() returns false, so no real time is waited for. The
    // limit of 1000 turns a slide that doesn't end into a failed check below instead of a hang.
    const auto slideToRest = [&f] {
        for (int i = 0; i < 1000 && f.barTimer()->tick(); ++i) {
        }
    };
    // Down from the top edge, a first move that Qt delivers as a change.
    QTest::mouseMove(form.get(), QPoint(5, 50));
    QTest::mouseMove(form.get(), QPoint(5, 5));
    slideToRest();
    QCOMPARE(form->Panel1->y(), 1);
    form->PageControl1->setCurrentWidget(form->TabSheet3);
    QTest::mouseClick(form->NameEdit, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), form->NameEdit);
    for (char c : {'y', 'u', 'k', 'i'})
        QTest::keyClick(form->windowHandle(), c);
    press(Qt::Key_Up);
    QCOMPARE(form->NameEdit->text(), QStringLiteral("yuki"));
    QCOMPARE(shown(), "10:08");

    // Far below the bar, the pointer lets it slide from y = 1 to -67. The name field goes out of
    // sight with it, and the focus must return to the form or the arrows would keep going to a
    // field nobody can see.
    QTest::mouseMove(form.get(), QPoint(5, 200));
    slideToRest();
    QCOMPARE(form->Panel1->y(), -67);
    QCOMPARE(QApplication::focusWidget(), form.get());
    press(Qt::Key_Right);
    QCOMPARE(shown(), "10:09");
    QCOMPARE(form->NameEdit->text(), QStringLiteral("yuki"));
}

void TestHandKeys::noKeyMovesTheQuizHandsOnTheirRun() {
    form->RadioGroup3->setItemIndex(2);
    // A fixed seed gives the same problem, and so the same run of the hands, each time the test is
    // run.
    probe().quizSession().setSeedSource([] { return 3u; });
    QTest::mouseClick(form->Button16, Qt::LeftButton);
    Timer &timer = *form->Timer1;
    QuizSession &session = probe().quizSession();
    QCOMPARE(session.phase(), QuizSession::Phase::HandsRunning);
    // The steps still to go are kept for comparison: a key taken during the run could spoil where
    // the hands arrive even if the time shown looked right.
    const ProblemOffsets steps = session.stepsToRun();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_PageDown})
        press(key);
    QCOMPARE(shown(), "10:08");
    QCOMPARE(session.stepsToRun(), steps);
    // The second condition ends the loop if the timer stops before the session says the hands have
    // arrived; ticking on would then not finish.
    while (session.handsRunning() && timer.enabled())
        timer.tick();
    // Arrived, the hands are the child's again.
    const QString arrived = shown();
    press(Qt::Key_Up);
    QVERIFY(shown() != arrived);
}

void TestHandKeys::settingHandsWaitForAProblem() {
    form->RadioGroup3->setItemIndex(2);
    // With this choice a key must wait for a problem to be started. Before the click on Button16
    // the time stays 10:08; after it the same two keys give 10:09 and then 11:09.
    form->RadioGroup5->setItemIndex(1);
    press(Qt::Key_Right);
    press(Qt::Key_Up);
    QCOMPARE(shown(), "10:08");
    QTest::mouseClick(form->Button16, Qt::LeftButton);
    press(Qt::Key_Right);
    press(Qt::Key_Up);
    QCOMPARE(shown(), "11:09");
}

void TestHandKeys::theCreditTrailIsLeftAsItWas() {
    QTRY_COMPARE(QApplication::focusWidget(), form.get());
    auto seen = acceptNextMessage();
    for (char c : {'v', 'e', 'l', 'k'})
        QTest::keyClick(form->windowHandle(), c);
    press(Qt::Key_Left);
    press(Qt::Key_PageDown, Qt::ShiftModifier);
    press(Qt::Key_Up);
    // The hand keys pressed between the letters move the hands, 10:07, 10:12, 11:12, but leave no
    // trace in keybuf, so the three letters that follow still complete the word.
    QCOMPARE(probe().keybuf(), QStringLiteral("velk"));
    for (char c : {'o', 'r', 'a'})
        QTest::keyClick(form->windowHandle(), c);
    QTRY_COMPARE(*seen, QStringLiteral("このソフトの作者はペルゾです"));
    QCOMPARE(shown(), "11:12");
}

void TestHandKeys::aKeyCoversTheAnswerAgain() {
    form->CoverCheck->setChecked(true);
    FormProbe f = probe();
    QVERIFY(f.readoutBox().covered());
    // Tapped open, the next key hides the time again, as a drag step does.
    f.readoutBox().setCovered(false);
    f.drawReadout();
    press(Qt::Key_Right);
    QCOMPARE(shown(), "10:09");
    QVERIFY(f.readoutBox().covered());
    // A key that moves nothing leaves a shown time shown.
    f.readoutBox().setCovered(false);
    // With the focus in the count field, Right belongs to the field. The time stays 10:09, and so
    // the readout has no reason to close.
    form->Edit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form->Edit1);
    press(Qt::Key_Right);
    QCOMPARE(shown(), "10:09");
    QVERIFY(!f.readoutBox().covered());
}

QTEST_MAIN(TestHandKeys)
#include "tst_hand_keys.moc"
