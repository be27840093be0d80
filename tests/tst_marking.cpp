// SPDX-License-Identifier: GPL-3.0-or-later
// The answer keypad, marking, the sequence after a mark, the score and the
// problem-count field.
#include "quiz_fixture.h"

#include "platform/edit.h"
#include "platform/panel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// Everything a stray key press could change.
struct Snapshot {
    QString trail, question, phase;
    // Filled by snapshot() from the quiz session: sei holds rightAtFirstTry() and mon holds
    // problemsSet().
    int sei, mon;
    Phase step;
    int interval;
    // katen holds earnsPoint(), while circle and tick hold the visibility of Image5 and Image6.
    bool enabled, katen, circle, tick;
    int ji, fun;
    // The defaulted comparison covers each member, so a field added to the struct is compared as
    // soon as snapshot() fills it.
    friend bool operator==(const Snapshot &, const Snapshot &) = default;
};

} // namespace

// Qt Test pairs each slot with its _data function and calls it once per row. The rows share one
// fixture, which is started and stopped around each of them, so no row may rely on what another
// left behind.
class TestMarking : public QObject {
    Q_OBJECT
private slots:
    void init() { q.start(); }
    // Runs after a failed row as well: a failing QCOMPARE or QVERIFY returns from the test
    // function early, so teardown belongs here and not at the end of a test.
    void cleanup() { q.stop(); }

    void answers_data();
    void answers();
    void deleteKey_data();
    void deleteKey();
    void wrongThenRight_data();
    void wrongThenRight();
    void countedRunEndsWithScore_data();
    void countedRunEndsWithScore();
    void countTextNeverMet_data();
    void countTextNeverMet();
    void openCountOffersANewProblem();
    void keypadDeadOutsideAnswering_data();
    void keypadDeadOutsideAnswering();
    void dragWhileTypingKeepsTheAnswer_data();
    void dragWhileTypingKeepsTheAnswer();
    void leavingTheModeEndsPendingSteps_data();
    void leavingTheModeEndsPendingSteps();
    void countFieldTakesOnlyDigits();
    void countFieldBackspaceEmptiesDeleteEdits();

private:
    QuizFixture q;

    // Opens a problem whose right answer is known. The hands are set after newProblem(), so the
    // time to be read is the test's own and not the one the new problem came with.
    void openProblemAt(int ji, int fun) {
        q.newProblem();
        q.setHands(ji, fun);
    }
    Snapshot snapshot() {
        FormProbe p = q.probe();
        // Values are matched to the members by position. A member added at the end of Snapshot but
        // not here still compiles; it would be zero or empty in both snapshots and so check
        // nothing.
        return {q.trail(),
                q.question(),
                q.phase(),
                p.quizSession().rightAtFirstTry(),
                p.quizSession().problemsSet(),
                q.step(),
                q.timer().interval(),
                q.timer().enabled(),
                p.quizSession().earnsPoint(),
                q.form->Image5->isVisible(),
                q.form->Image6->isVisible(),
                p.ji(),
                p.fun()};
    }
};

// The rows show where the mark goes: after an hour-only answer the circle is at 2u and the tick at
// 4u, after an answer with minutes each sits 2u further right. A verdict of "none" leaves the
// column "left" unused.
void TestMarking::answers_data() {
    QTest::addColumn<QTime>("hands");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("trail");
    QTest::addColumn<QString>("verdict"); // right, wrong or none
    QTest::addColumn<int>("left");        // the mark's Left in layout units
    QTest::addColumn<QString>("phase");

    QTest::newRow("3:00, 3 時: right at once, circle at 2u")
        << QTime(3, 0) << u"3時"_s << u"3時"_s << "right" << 2 << u"時"_s;
    QTest::newRow("3:00, 0 3 時 is right too")
        << QTime(3, 0) << u"03時"_s << u"03時"_s << "right" << 2 << u"時"_s;
    // 15 o'clock would put the hands where 3 o'clock does, yet it is not accepted as another way
    // to write 3.
    QTest::newRow("3:00, 1 5 時 is wrong: hours are 1..12, tick at 4u")
        << QTime(3, 0) << u"15時"_s << u"15時"_s << "wrong" << 4 << u"時"_s;
    QTest::newRow("3:05, 3 時 asks for the minutes")
        << QTime(3, 5) << u"3時"_s << u"3時"_s << "none" << 0 << u"分"_s;
    QTest::newRow("3:05, 3 時 5 分 right, circle at 4u")
        << QTime(3, 5) << u"3時5分"_s << u"3時5分"_s << "right" << 4 << u"分"_s;
    QTest::newRow("3:05, 0 5 分 is right too")
        << QTime(3, 5) << u"3時05分"_s << u"3時05分"_s << "right" << 4 << u"分"_s;
    // The missing minutes are read as 0 and judged at once, and 0 differs from the 5 shown. This
    // is unlike 時, which does nothing without digits.
    QTest::newRow("3:05, 分 with no digits counts as 0, tick at 6u")
        << QTime(3, 5) << u"3時分"_s << u"3時分"_s << "wrong" << 6 << u"分"_s;
    // The hour 3 is already wrong when 時 is pressed, but the problem has minutes, so judging waits
    // for 分.
    QTest::newRow("4:05, a wrong hour is told only with the minutes")
        << QTime(4, 5) << u"3時5分"_s << u"3時5分"_s << "wrong" << 6 << u"分"_s;
    QTest::newRow("12:00, 12 時 is right")
        << QTime(12, 0) << u"12時"_s << u"12時"_s << "right" << 2 << u"時"_s;
    QTest::newRow("時 with nothing typed does nothing")
        << QTime(3, 0) << u"時"_s << QString() << "none" << 0 << u"時"_s;
    // 99999999999 is above 2147483647, the largest signed 32-bit value. The digits still enter the
    // trail; it is 時 that is refused, so the phase stays at the hour.
    QTest::newRow("時 after an hour beyond 32 bits does nothing")
        << QTime(3, 0) << u"99999999999時"_s << u"99999999999"_s << "none" << 0 << u"時"_s;
    // Minutes are limited while typing, not at the unit key: nine 9s make 999999999, which fits in
    // 32 bits, and the tenth would make 9999999999, so it is dropped and the trail keeps nine.
    QTest::newRow("minute digits beyond 32 bits are not taken")
        << QTime(3, 5) << u"3時9999999999"_s << u"3時999999999"_s << "none" << 0 << u"分"_s;
}

void TestMarking::answers() {
    QFETCH(QTime, hands);
    QFETCH(QString, keys);
    QFETCH(QString, trail);
    QFETCH(QString, verdict);
    QFETCH(int, left);
    QFETCH(QString, phase);
    openProblemAt(hands.hour(), hands.minute());
    FormProbe p = q.probe();
    const int u = p.msize();

    q.press(keys);
    QCOMPARE(q.trail(), trail);
    QCOMPARE(q.phase(), phase);
    QCOMPARE(q.form->Image5->isVisible(), verdict == "right");
    QCOMPARE(q.form->Image6->isVisible(), verdict == "wrong");
    QCOMPARE(p.quizSession().problemsSet(), 1);
    // Without a verdict nothing may have been started or spent: no step is pending, the timer is
    // off, and the problem can still earn its point.
    if (verdict == "none") {
        QCOMPARE(q.step(), Phase::Idle);
        QVERIFY(!q.timer().enabled());
        QCOMPARE(p.quizSession().rightAtFirstTry(), 0);
        QVERIFY(p.quizSession().earnsPoint());
        return;
    }
    Picture *mark = verdict == "right" ? q.form->Image5 : q.form->Image6;
    QCOMPARE(mark->x(), left * u);
    // The mark shows its picture's strokes over a ground left clear.
    const QImage shown = mark->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Fully opaque pixels count as strokes; the rest, including half-transparent edges, count as
    // clear.
    int strokes = 0;
    int clear = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            (qAlpha(shown.pixel(x, y)) == 255 ? strokes : clear) += 1;
    }
    // Both counts must exceed one row's worth of pixels. A blank mark fails on the strokes, and
    // one painted over a solid ground fails on the clear pixels.
    QVERIFY2(strokes > shown.width() && clear > shown.width(),
             qPrintable(u"%1 stroke pixels, %2 clear"_s.arg(strokes).arg(clear)));
    QCOMPARE(q.step(), verdict == "right" ? Phase::RightShown : Phase::WrongShown);
    QCOMPARE(q.timer().interval(), 1500);
    QVERIFY(q.timer().enabled());
    QCOMPARE(p.quizSession().rightAtFirstTry(), verdict == "right" ? 1 : 0);
    QCOMPARE(p.quizSession().earnsPoint(), verdict == "right");
    // The hands stay where they were judged.
    QCOMPARE(QTime(p.ji(), p.fun()), hands);
}

// In the key strings x stands for the delete key. Each row's "rest" completes what is left in the
// trail to 3時5分, so it begins with 時 where deleting has led back to the hour.
void TestMarking::deleteKey_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("trail");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("rest"); // keys that then give the right answer at 3:05

    QTest::newRow("on 3時1 leaves 3時 with no minutes")
        << u"3時1x"_s << u"3時"_s << u"分"_s << u"5分"_s;
    QTest::newRow("on 3時 goes back to the hour") << u"3時x"_s << u"3"_s << u"時"_s << u"時5分"_s;
    QTest::newRow("on an empty trail changes nothing")
        << u"x"_s << QString() << u"時"_s << u"3時5分"_s;
    QTest::newRow("on an hour digit") << u"31x"_s << u"3"_s << u"時"_s << u"時5分"_s;
    // After 3時15x the 1 remains, so the rest needs another x: 3時1 becomes 3時, and then 5分
    // completes it.
    QTest::newRow("on the second minute digit keeps the first")
        << u"3時15x"_s << u"3時1"_s << u"分"_s << u"x5分"_s;
}

void TestMarking::deleteKey() {
    QFETCH(QString, keys);
    QFETCH(QString, trail);
    QFETCH(QString, phase);
    QFETCH(QString, rest);
    openProblemAt(3, 5);
    q.press(keys);
    QCOMPARE(q.trail(), trail);
    QCOMPARE(q.phase(), phase);
    // Typing on to the right answer checks the number behind the trail too. If x shortened the
    // text but kept the value, the 5 after 3時1x would be judged as 15.
    q.press(rest);
    QVERIFY2(q.form->Image5->isVisible(), qPrintable(q.trail()));
}

void TestMarking::wrongThenRight_data() {
    QTest::addColumn<bool>("whileToldWrong");
    QTest::newRow("answered again after もう一度") << false;
    QTest::newRow("answered again while ちがいます shows") << true;
}

// Follows one problem from a wrong answer to the next problem. The first tick leads from
// WrongShown to TryAgain and reopens the keypad, the second to Idle; the row decides whether the
// right answer comes before or after that second tick.
void TestMarking::wrongThenRight() {
    QFETCH(bool, whileToldWrong);
    openProblemAt(3, 0);
    FormProbe p = q.probe();
    q.press(u"4時"_s);
    QCOMPARE(q.step(), Phase::WrongShown);
    QVERIFY(!p.quizSession().earnsPoint());

    q.timer().tick();
    QCOMPARE(q.step(), Phase::TryAgain);
    QCOMPARE(q.question(), u"ちがいます"_s);
    QCOMPARE(q.trail(), QString());
    QVERIFY(!q.form->Image6->isVisible());
    QCOMPARE(q.phase(), u"時"_s);
    QVERIFY(q.timer().enabled());
    QCOMPARE(q.timer().interval(), 1500);

    if (!whileToldWrong) {
        q.timer().tick();
        QCOMPARE(q.step(), Phase::Idle);
        QVERIFY(!q.timer().enabled());
        QCOMPARE(q.timer().interval(), 5);
        QCOMPARE(q.question(), u"もう一度"_s);
    }

    // When answered during TryAgain, the timer still has the もう一度 step pending. The right answer
    // must replace that step with RightShown, otherwise the next tick would ask again instead of
    // moving on.
    q.press(u"3時"_s);
    QVERIFY(q.form->Image5->isVisible());
    QCOMPARE(q.step(), Phase::RightShown);
    QVERIFY(q.timer().enabled());
    QCOMPARE(p.quizSession().rightAtFirstTry(), 0); // the point went with the first answer
    QCOMPARE(p.quizSession().problemsSet(), 1);
    QCOMPARE(q.question(), whileToldWrong ? u"ちがいます"_s : u"もう一度"_s);

    q.timer().tick();
    QCOMPARE(q.question(), QString());
    QCOMPARE(q.trail(), QString());
    QVERIFY(!q.form->Image5->isVisible());
    QCOMPARE(q.step(), Phase::HandsRunning); // the next problem of the counted run
    QCOMPARE(p.quizSession().problemsSet(), 2);
}

// The score is the whole part of 100 × right ÷ set. In the first row w stands three times among
// ten, giving 7/10 and 70; in the second 2/3 gives 66.67, shown as 66.
void TestMarking::countedRunEndsWithScore_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("firstTries"); // r right, w wrong then right
    QTest::addColumn<QString>("score");
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("ten problems, seven right")
        << "10"
        << "rrwrrwrrwr" << u"70点です"_s
        << QByteArray("7月3日 14:05記録  １分ごと\u3000正答7/10   70点\r\n\r\n");
    QTest::newRow("two of three truncates to 66")
        << "3"
        << "rwr" << u"66点です"_s
        << QByteArray("7月3日 14:05記録  １分ごと\u3000正答2/3   66点\r\n\r\n");
    QTest::newRow("a single problem, wrong first")
        << "1"
        << "w" << u"0点です"_s
        << QByteArray("7月3日 14:05記録  １分ごと\u3000正答0/1   0点\r\n\r\n");
}

void TestMarking::countedRunEndsWithScore() {
    QFETCH(QString, count);
    QFETCH(QString, firstTries);
    QFETCH(QString, score);
    QFETCH(QByteArray, record);
    q.form->Edit1->setText(count);
    FormProbe p = q.probe();
    q.newProblem();
    for (int i = 0; i < firstTries.size(); ++i) {
        // A wrong first answer takes two ticks, through TryAgain to Idle, before the problem is
        // answered rightly. It costs the point but does not add to the problems set.
        if (firstTries[i] == u'w') {
            q.answerWrong();
            q.timer().tick();
            q.timer().tick();
        }
        q.answerRight();
        q.timer().tick();
        // Between problems the hands must finish running, because the keypad is dead until then.
        // After the last answer there is no further run, and the same tick leads to RunFinished
        // instead.
        if (i + 1 < firstTries.size()) {
            QCOMPARE(q.step(), Phase::HandsRunning);
            QVERIFY(q.runHands() > 0);
        }
    }
    QCOMPARE(q.step(), Phase::RunFinished);
    QCOMPARE(q.timer().interval(), 5);
    QVERIFY(q.timer().enabled());
    // Reaching the count does not write the log yet; the record appears with the tick that shows
    // the score, which also sets both counters back to 0.
    QCOMPARE(q.logBytes(), QByteArray("<no log>"));

    q.timer().tick();
    QCOMPARE(q.trail(), score);
    QCOMPARE(q.step(), Phase::ScoreShown);
    QCOMPARE(q.timer().interval(), 2000);
    QCOMPARE(q.logBytes(), record);
    QCOMPARE(p.quizSession().problemsSet(), 0);
    QCOMPARE(p.quizSession().rightAtFirstTry(), 0);
    QVERIFY(!q.form->Button16->isVisible());

    q.press(u"3時"_s); // the run has ended: the keypad does nothing
    QCOMPARE(q.trail(), score);

    q.timer().tick();
    QCOMPARE(q.step(), Phase::Idle);
    QVERIFY(!q.timer().enabled());
    QCOMPARE(q.timer().interval(), 5);
    // Button16 comes back with this last tick, not with the score, so the score stands for its
    // 2000 ms before a new problem is offered.
    QVERIFY(q.form->Button16->isVisible());
    QCOMPARE(q.trail(), score);
    QCOMPARE(q.question(), QString());

    // The run is logged once: leaving the mode now writes nothing more.
    q.form->RadioGroup3->setItemIndex(0);
    QCOMPARE(q.logBytes(), record);
}

void TestMarking::countTextNeverMet_data() {
    QTest::addColumn<QString>("count");
    QTest::newRow("empty") << QString();
    QTest::newRow("zero") << "0";
    // Twelve right answers go past ten, so a count that took "010" for 10 would end the run within
    // the loop and fail the test.
    QTest::newRow("leading zero") << "010";
}

void TestMarking::countTextNeverMet() {
    QFETCH(QString, count);
    q.form->Edit1->setText(count);
    FormProbe p = q.probe();
    q.newProblem();
    for (int i = 1; i <= 12; ++i) {
        q.answerRight();
        q.timer().tick();
        QCOMPARE(q.step(), Phase::HandsRunning);
        // One more than the problems answered, since the tick after a right answer has already set
        // the next one.
        QCOMPARE(p.quizSession().problemsSet(), i + 1);
        QVERIFY(q.runHands() > 0);
    }
    QCOMPARE(p.quizSession().rightAtFirstTry(), 12);
    QCOMPARE(q.logBytes(), QByteArray("<no log>"));
}

// With CheckBox4 checked the count of 1 in Edit1 does not end the run. The tick after the circle
// goes straight to Idle with the button back, no hands run and no score is logged, and the next
// problem is counted as the second of the same run.
void TestMarking::openCountOffersANewProblem() {
    q.form->CheckBox4->setChecked(true);
    q.form->Edit1->setText("1");
    FormProbe p = q.probe();
    q.newProblem();
    q.answerRight();
    q.timer().tick();
    QVERIFY(q.form->Button16->isVisible());
    QVERIFY(!q.timer().enabled());
    QCOMPARE(q.step(), Phase::Idle);
    QCOMPARE(q.question(), QString());
    QCOMPARE(q.trail(), QString());
    QCOMPARE(p.quizSession().problemsSet(), 1);
    QCOMPARE(p.quizSession().rightAtFirstTry(), 1);
    q.newProblem();
    QCOMPARE(q.question(), u"何時ですか"_s);
    QCOMPARE(p.quizSession().problemsSet(), 2);
    QCOMPARE(q.logBytes(), QByteArray("<no log>"));
}

void TestMarking::keypadDeadOutsideAnswering_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("before any problem is set") << "before";
    QTest::newRow("while the hands run") << "running";
    QTest::newRow("while the circle shows, second 分") << "right";
    QTest::newRow("while the tick shows") << "wrong";
    QTest::newRow("after a counted run has ended") << "ended";
}

void TestMarking::keypadDeadOutsideAnswering() {
    QFETCH(QString, situation);
    FormProbe p = q.probe();
    if (situation == "running") {
        q.setHands(1, 0);
        q.form->RadioGroup2->setItemIndex(0);
        // A seed whose run lasts a few ticks.
        for (;; ++q.nextSeed) {
            // Each candidate seed gets a fresh generator, so what is tested is the first draw from
            // that seed. The seed found stays in q.nextSeed for the click below, and a run of at
            // least three hours is not over after one tick.
            QuizRandom random(q.nextSeed);
            if (std::abs(problemOffsets(0, 0, random).hours) >= 3)
                break;
        }
        // Clicked directly because newProblem() returns with the keypad already open for an
        // answer, and here the hands must be caught on their way.
        QTest::mouseClick(q.form->Button16, Qt::LeftButton);
        q.timer().tick();
    } else if (situation == "right") {
        openProblemAt(3, 5);
        q.press(u"3時5分"_s);
    } else if (situation == "wrong") {
        openProblemAt(3, 0);
        q.press(u"4時"_s);
    } else if (situation == "ended") {
        q.form->Edit1->setText("1");
        q.newProblem();
        q.answerRight();
        // Three ticks lead through RunFinished and ScoreShown to Idle, where the button is visible
        // again.
        q.timer().tick();
        q.timer().tick();
        q.timer().tick();
        QVERIFY(q.form->Button16->isVisible());
    }
    const Snapshot before = snapshot();
    // Presses every digit, both unit keys and delete, with digits or x ahead of the units, so a
    // single key that still worked would show in the snapshot.
    q.press(u"1234567890時x時分x"_s);
    QCOMPARE(snapshot(), before);
    if (situation == "running") {
        // The pending steps are untouched: the run still ends on a full hour.
        QVERIFY(q.runHands() > 0);
        QCOMPARE(p.fun(), 0);
        QCOMPARE(q.question(), u"第1問"_s);
    }
}

// Angles are degrees of the minute hand, 6 to a minute: 30 is the 5 minutes that were typed, 36 is
// 6 minutes and makes the same answer wrong.
void TestMarking::dragWhileTypingKeepsTheAnswer_data() {
    QTest::addColumn<bool>("startTimeSet");
    QTest::addColumn<int>("finalAngle");
    QTest::addColumn<bool>("right");
    QTest::newRow("hands dragged away and back: still right") << false << 30 << true;
    QTest::newRow("with a start time counting the steps: still right") << true << 30 << true;
    QTest::newRow("judged against the hands as they stand") << false << 36 << false;
}

void TestMarking::dragWhileTypingKeepsTheAnswer() {
    QFETCH(bool, startTimeSet);
    QFETCH(int, finalAngle);
    QFETCH(bool, right);
    if (startTimeSet) {
        // Set in the elapsed mode, the start time goes on counting in the quiz.
        q.form->RadioGroup3->setItemIndex(1);
        QTest::mouseClick(q.form->Panel6, Qt::LeftButton);
        q.form->RadioGroup3->setItemIndex(2);
        QVERIFY(q.probe().elapsed().isSet());
    }
    openProblemAt(5, 5);
    q.press(u"5時5"_s);
    FormProbe p = q.probe();
    // Passing through 6 minutes and back checks that moving the hands neither clears the typed
    // digits nor fixes the time to be judged.
    q.dragHand(false, 36);
    QCOMPARE(p.fun(), 6);
    q.dragHand(false, finalAngle);
    QCOMPARE(p.fun(), finalAngle / 6);
    QCOMPARE(q.trail(), u"5時5"_s);
    q.press(u"分"_s);
    QCOMPARE(q.form->Image5->isVisible(), right);
    QCOMPARE(q.form->Image6->isVisible(), !right);
}

// Leaving the quiz logs the run as it stands, even with one problem answered of ten. In the last
// row the score tick has already written the record, and leaving must not add a second one.
void TestMarking::leavingTheModeEndsPendingSteps_data() {
    QTest::addColumn<Phase>("state");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("record");
    const QByteArray rightOne("7月3日 14:05記録  １分ごと\u3000正答1/1   100点\r\n\r\n");
    const QByteArray wrongOne("7月3日 14:05記録  １分ごと\u3000正答0/1   0点\r\n\r\n");
    QTest::newRow("circle shown, next problem pending") << Phase::RightShown << 0 << rightOne;
    QTest::newRow("tick shown") << Phase::WrongShown << 1 << wrongOne;
    QTest::newRow("asking to try again") << Phase::TryAgain << 0 << wrongOne;
    QTest::newRow("count reached, score pending") << Phase::RunFinished << 1 << rightOne;
    QTest::newRow("score shown") << Phase::ScoreShown << 0 << rightOne;
}

void TestMarking::leavingTheModeEndsPendingSteps() {
    QFETCH(Phase, state);
    QFETCH(int, mode);
    QFETCH(QByteArray, record);
    const bool runEnds = state == Phase::RunFinished || state == Phase::ScoreShown;
    // A count of 1 lets a single right answer reach RunFinished and ScoreShown; with 10 the run is
    // still open when the mode is left.
    q.form->Edit1->setText(runEnds ? "1" : "10");
    openProblemAt(3, 0);
    q.press(state == Phase::WrongShown || state == Phase::TryAgain ? u"4時"_s : u"3時"_s);
    // Takes no tick for the marks, one for TryAgain and RunFinished, two for ScoreShown. A tick
    // that does nothing returns false, so a state that is missed fails here instead of looping
    // forever.
    while (q.step() != state)
        QVERIFY(q.timer().tick());
    FormProbe p = q.probe();

    q.form->RadioGroup3->setItemIndex(mode);
    QVERIFY(!q.timer().enabled());
    QCOMPARE(q.step(), Phase::Idle);
    QVERIFY(!q.timer().tick());
    QCOMPARE(q.logBytes(), record);
    QCOMPARE(p.quizSession().problemsSet(), 0);
    QCOMPARE(QTime(p.ji(), p.fun()), QTime(3, 0)); // no phantom problem runs the hands

    // Coming back must find a fresh quiz: no mark, empty texts, the hour phase, and a keypad that
    // stays dead until a problem is set.
    q.form->RadioGroup3->setItemIndex(2);
    QVERIFY(q.form->Button16->isVisible());
    QCOMPARE(q.question(), QString());
    QCOMPARE(q.trail(), QString());
    QVERIFY(!q.form->Image5->isVisible());
    QVERIFY(!q.form->Image6->isVisible());
    QCOMPARE(q.phase(), u"時"_s);
    q.press(u"3時"_s);
    QCOMPARE(q.trail(), QString());
    QCOMPARE(q.logBytes(), record);
}

void TestMarking::countFieldTakesOnlyDigits() {
    Edit *edit = q.form->Edit1;
    // The field's page has to be in front first, since a widget on a hidden page does not receive
    // the focus.
    q.form->PageControl1->setCurrentWidget(q.form->TabSheet3);
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, "1a2.-");
    // The full-width ３ counts as a digit for QChar::isDigit(), so a filter built on that would let
    // it in; the field accepts ASCII digits, and the result is 124.
    QKeyEvent fullWidth(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"３"_s);
    QApplication::sendEvent(edit, &fullWidth);
    QTest::keyClicks(edit, "4 ");
    QCOMPARE(edit->text(), u"124"_s);
}

// Backspace clears the whole field wherever the cursor stands: at position 2 of 1234 it leaves
// nothing, not 134. Delete keeps its usual effect and takes the one character after the cursor.
void TestMarking::countFieldBackspaceEmptiesDeleteEdits() {
    Edit *edit = q.form->Edit1;
    q.form->PageControl1->setCurrentWidget(q.form->TabSheet3);
    edit->setFocus();
    edit->setText("1234");
    edit->setCursorPosition(2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString());

    edit->setText("1234");
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), u"234"_s);
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestMarking)
#include "tst_marking.moc"
