// SPDX-License-Identifier: GPL-3.0-or-later
// The speaking clock in the window, with a speaker that keeps what it would
// say: when it speaks, what it says, and the option where it has no voice.
#define QTEST_QPA_MOUSE_HANDLING

#include "quiz_fixture.h"
#include "recording_speaker.h"

#include "platform/speaker.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestSpeaking : public QObject, QuizFixture {
    Q_OBJECT
private slots:
    void cleanup() { stop(); }

    void saysTheReadingWhenAHandIsReleased_data();
    void saysTheReadingWhenAHandIsReleased();
    void saysTheReadingWhenTheBoxIsTapped();
    void keepsTheAnswerWhileItIsHidden();
    void quizAsksAndMarksAloud();
    void saysNothingWithTheOptionOff();
    void optionLosesItsTickWhereTheVoiceFails();
    void clockWithNoSpeakerHasTheOptionDisabled();
    void saysOnlyKana();
    void keysSayTheTimeWhenLetGo_data();
    void keysSayTheTimeWhenLetGo();
    void aHeldKeySaysTheTimeOnceWhereItStops_data();
    void aHeldKeySaysTheTimeOnceWhereItStops();
    void keysKeepTheTimeToThemselvesWhereTheAnswerIsHidden();

private:
    RecordingSpeaker *speaker = nullptr;

    // A window in the time mode with the speaking clock on.
    void startSpeaking(bool on = true) {
        enterFolder();
        auto owned = std::make_unique<RecordingSpeaker>();
        speaker = owned.get();
        openWindow(true, std::move(owned));
        form->SpeakCheck->setChecked(on);
        QTest::mouseMove(form.get(), QPoint(5, 30));
    }
    // A key as the window system delivers it, an auto-repeat or not.
    void key(bool press, Qt::Key k, bool autoRepeat = false) {
        QTest::simulateEvent(form->windowHandle(), press, k, Qt::NoModifier, QString(), autoRepeat);
    }
    void tapBox() {
        const QPoint at = inWindow(form->Image4, QPoint(60, 20));
        QTest::mouseMove(form.get(), at);
        QTest::mouseClick(form.get(), Qt::LeftButton, {}, at);
    }
};

void TestSpeaking::saysTheReadingWhenAHandIsReleased_data() {
    QTest::addColumn<bool>("hourHand");
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("halfOfDay");
    QTest::addColumn<bool>("startTime");
    QTest::addColumn<QString>("said");
    // From 10:08.
    QTest::newRow("the minute hand to 10:15")
        << false << 90 << false << false << u"じゅうじ じゅうごふん"_s;
    QTest::newRow("the hour hand to 4:08") << true << 124 << false << false << u"よじ はっぷん"_s;
    QTest::newRow("with 午前・午後")
        << false << 90 << true << false << u"ごぜん じゅうじ じゅうごふん"_s;
    // The counter counts the seven minutes the one move took the hand.
    QTest::newRow("the elapsed time while a start time is set")
        << false << 90 << true << true << u"ななふん"_s;
}

void TestSpeaking::saysTheReadingWhenAHandIsReleased() {
    QFETCH(bool, hourHand);
    QFETCH(int, angle);
    QFETCH(bool, halfOfDay);
    QFETCH(bool, startTime);
    QFETCH(QString, said);
    startSpeaking();
    form->HalfDayCheck->setChecked(halfOfDay);
    if (startTime) {
        form->RadioGroup3->setItemIndex(1);
        QTest::mouseClick(form->Panel6, Qt::LeftButton);
    }
    // A press and a move say nothing; the release says the time once.
    FormProbe p = probe();
    const QPoint tip =
        inWindow(form->Image3, hourHand ? QPoint(p.jix(), p.jiy()) : QPoint(p.fux(), p.fuy()));
    const int s = p.size();
    const TPoint to = PolarPoint({s / 2, s / 2}, s * 30 / 100, angle);
    const QPoint target = inWindow(form->Image3, QPoint(to.x, to.y));
    QTest::mouseMove(form.get(), tip);
    QTest::mousePress(form.get(), Qt::LeftButton, {}, tip);
    QTest::mouseMove(form.get(), target);
    QVERIFY(speaker->said.isEmpty());
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, target);
    QCOMPARE(speaker->said, QStringList{said});
    // A release on the dial away from the hands says nothing.
    const QPoint away = inWindow(form->Image3, QPoint(s / 2 + s / 10, s / 2 + s / 3));
    QTest::mouseMove(form.get(), away);
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, away);
    QCOMPARE(speaker->said.size(), 1);
}

void TestSpeaking::saysTheReadingWhenTheBoxIsTapped() {
    startSpeaking();
    tapBox();
    QCOMPARE(speaker->said, QStringList{u"じゅうじ はっぷん"_s});
    // Moving the box is no tap.
    const QPoint at = inWindow(form->Image4, QPoint(60, 20));
    QTest::mouseMove(form.get(), at);
    QTest::mousePress(form.get(), Qt::LeftButton, {}, at);
    QTest::mouseMove(form.get(), at + QPoint(50, 0));
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, at + QPoint(50, 0));
    QCOMPARE(speaker->said.size(), 1);
}

void TestSpeaking::keepsTheAnswerWhileItIsHidden() {
    startSpeaking();
    form->CoverCheck->setChecked(true);
    dragHandInWindow(false, 90);
    QVERIFY(speaker->said.isEmpty());
    // The tap that shows the time says it.
    tapBox();
    QCOMPARE(speaker->said, QStringList{u"じゅうじ じゅうごふん"_s});
}

void TestSpeaking::quizAsksAndMarksAloud() {
    startSpeaking();
    probe().quizSession().setSeedSource([] { return 1u; });
    form->RadioGroup3->setItemIndex(2);
    newProblem();
    QCOMPARE(speaker->said, QStringList{u"なんじですか"_s});
    // In the quiz a released hand keeps the time to itself: the child reads it.
    dragHandInWindow(false, 6 * 30);
    dragHandInWindow(false, 6 * 31);
    QCOMPARE(speaker->said.size(), 1);
    answerWrong();
    QCOMPARE(speaker->said.last(), u"ちがうよ"_s);
    while (timer().enabled())
        timer().tick();
    answerRight();
    QCOMPARE(speaker->said.last(), u"せいかい"_s);
    QCOMPARE(speaker->said.size(), 3);
}

void TestSpeaking::saysNothingWithTheOptionOff() {
    startSpeaking(false);
    dragHandInWindow(false, 90);
    tapBox();
    form->RadioGroup3->setItemIndex(2);
    newProblem();
    answerRight();
    QVERIFY(speaker->said.isEmpty());
}

void TestSpeaking::optionLosesItsTickWhereTheVoiceFails() {
    startSpeaking();
    QVERIFY(form->SpeakCheck->isEnabled());
    QVERIFY(form->SpeakCheck->toolTip().isEmpty());
    QCOMPARE(speaker->starts, 1);
    const QString why = u"日本語の声がないため、読み上げはできません。"_s;
    speaker->setUnavailable(why);
    QVERIFY(!form->SpeakCheck->isChecked());
    QVERIFY(!form->SpeakCheck->isEnabled());
    QCOMPARE(form->SpeakCheck->toolTip(), why);
    // Nothing else changes: the box still answers a tap, and says nothing.
    form->CoverCheck->setChecked(true);
    tapBox();
    QVERIFY(!probe().readoutBox().covered());
    dragHandInWindow(false, 90);
    QVERIFY(speaker->said.isEmpty());
}

void TestSpeaking::clockWithNoSpeakerHasTheOptionDisabled() {
    startWindow();
    QVERIFY(!form->SpeakCheck->isEnabled());
    QCOMPARE(form->SpeakCheck->toolTip(), noSpeechEngineReason());
    // Nothing else changes: a tap still shows a covered time.
    form->SpeakCheck->setChecked(true);
    form->CoverCheck->setChecked(true);
    tapBox();
    QVERIFY(!probe().readoutBox().covered());
}

void TestSpeaking::saysOnlyKana() {
    // Every kind of text the clock says, at many times: the voices read kana only.
    startSpeaking();
    form->HalfDayCheck->setChecked(true);
    for (int angle = 0; angle < 360; angle += 37)
        dragHandInWindow(angle % 2 == 0, angle);
    form->RadioGroup3->setItemIndex(1);
    QTest::mouseClick(form->Panel6, Qt::LeftButton);
    for (int angle = 0; angle < 360; angle += 53)
        dragHandInWindow(true, angle);
    form->RadioGroup3->setItemIndex(2);
    newProblem();
    answerWrong();
    QVERIFY(speaker->said.size() > 15);
    const QRegularExpression kana(u"^[\\x{3041}-\\x{3096}\\x{30A1}-\\x{30FA}ー ]+$"_s);
    for (const QString &s : std::as_const(speaker->said))
        QVERIFY2(kana.match(s).hasMatch(), qPrintable(s));
}

void TestSpeaking::keysSayTheTimeWhenLetGo_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("said");
    QTest::newRow("Right") << int(Qt::Key_Right) << false << u"じゅうじ きゅうふん"_s;
    QTest::newRow("PageUp, a remote's back key")
        << int(Qt::Key_PageUp) << false << u"じゅうじ ななふん"_s;
    QTest::newRow("Shift+PageDown")
        << int(Qt::Key_PageDown) << true << u"じゅうじ じゅうさんぷん"_s;
    QTest::newRow("Up, the hour hand") << int(Qt::Key_Up) << false << u"じゅういちじ はっぷん"_s;
}

void TestSpeaking::keysSayTheTimeWhenLetGo() {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QString, said);
    startSpeaking();
    const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
    // Said once the key has gone up and rested, with the time the hands stopped at.
    QTest::keyPress(form->windowHandle(), Qt::Key(key), mods);
    QTest::keyRelease(form->windowHandle(), Qt::Key(key), mods);
    QVERIFY(speaker->said.isEmpty());
    QTRY_COMPARE(speaker->said, QStringList{said});
    // Another key let go that moved nothing says nothing.
    QTest::keyClick(form->windowHandle(), Qt::Key_A);
    QTest::keyRelease(form->windowHandle(), Qt::Key(key), mods);
    QVERIFY(!probe().handKeys().waitingForRest());
    QCOMPARE(speaker->said.size(), 1);
}

void TestSpeaking::aHeldKeySaysTheTimeOnceWhereItStops_data() {
    // The events of → held down, as the window system sends them: p a press,
    // r a release, P and R the same marked as a repeat, 30 to 50 ms apart.
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("said");
    // Twelve moves from 10:08.
    QTest::newRow("repeats marked as such, each a release and a press")
        << u"p"_s + u"RP"_s.repeated(11) + u"r"_s << u"じゅうじ にじゅっぷん"_s;
    QTest::newRow("repeats unmarked, as X11 sends them on a busy machine")
        << u"p"_s + u"rp"_s.repeated(11) + u"r"_s << u"じゅうじ にじゅっぷん"_s;
    // Let go, and held again before the rest is over: repeats as presses alone.
    QTest::newRow("taken again at once, and held")
        << u"pr"_s + u"p"_s + u"P"_s.repeated(11) + u"r"_s << u"じゅうじ にじゅういっぷん"_s;
}

void TestSpeaking::aHeldKeySaysTheTimeOnceWhereItStops() {
    QFETCH(QString, events);
    QFETCH(QString, said);
    startSpeaking();
    int gap = 30;
    for (const QChar e : events) {
        key(e.toLower() == u'p', Qt::Key_Right, e.isUpper());
        QTest::qWait(gap);
        gap = gap == 50 ? 30 : gap + 10;
    }
    // The hands have stopped; nothing was said on the way.
    QVERIFY(speaker->said.isEmpty());
    QTRY_VERIFY(!probe().handKeys().waitingForRest());
    QCOMPARE(speaker->said, QStringList{said});
}

void TestSpeaking::keysKeepTheTimeToThemselvesWhereTheAnswerIsHidden() {
    startSpeaking();
    // While the box hides the time, a key keeps it to itself too.
    form->CoverCheck->setChecked(true);
    QTest::keyClick(form->windowHandle(), Qt::Key_Left);
    QTRY_VERIFY(!probe().handKeys().waitingForRest());
    QVERIFY(speaker->said.isEmpty());
    // So does the quiz, where the child is to read the hands.
    form->CoverCheck->setChecked(false);
    form->RadioGroup3->setItemIndex(2);
    form->RadioGroup5->setItemIndex(1);
    probe().quizSession().setSeedSource([] { return 1u; });
    // Setting the hands: the keys move them while the problem waits.
    QTest::mouseClick(form->Button16, Qt::LeftButton);
    speaker->said.clear();
    const int before = probe().fun();
    QTest::keyClick(form->windowHandle(), Qt::Key_Right);
    QCOMPARE(probe().fun(), (before + 1) % 60);
    QTRY_VERIFY(!probe().handKeys().waitingForRest());
    QVERIFY(speaker->said.isEmpty());
}

QTEST_MAIN(TestSpeaking)
#include "tst_speaking.moc"
