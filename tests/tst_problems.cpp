// SPDX-License-Identifier: GPL-3.0-or-later
// Setting quiz problems and running the hands to them.
#include "quiz_fixture.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace {

// The hour runs from 1 to 12 and the minute from 0 to 59, as the dial shows them. The ticks count
// the whole run from the click on, the first one included.
struct Target {
    int ji;
    int fun;
    int ticks;
};

// Where a problem drawn with `seed` from `ji`:`fun` ends, and after how many ticks.
Target expectedRun(int type, int ji, int fun, std::uint32_t seed) {
    // The same seed gives the same draw as in the quiz, so the test knows the target beforehand.
    // The offsets depend on the type and the starting minute, not on the hour.
    QuizRandom random(seed);
    const ProblemOffsets o = problemOffsets(type, fun, random);
    // Minutes round a twelve-hour dial. From 12:58, three hours and two minutes on: 58 + 180 + 2 =
    // 240, which is 4:00. Adding 720 keeps a run backwards from going below zero: 1:00 less three
    // hours is 60 - 180 + 720 = 600, or 10:00.
    const int total = ((ji % 12) * 60 + fun + 60 * o.hours + o.minutes + 720) % 720;
    const int H = std::abs(o.hours);
    const int M = std::abs(o.minutes);
    // Hours and minutes each take one tick a step and share one tick where both move: 3 hours and
    // 8 minutes take 10 ticks, not 11. A problem that moves nothing still takes one tick to
    // arrive.
    const int ticks = H && M ? H + M - 1 : std::max({H, M, 1});
    // Hour 0 of the sum is shown as 12 on the dial.
    return {total / 60 == 0 ? 12 : total / 60, total % 60, ticks};
}

} // namespace

class TestProblems : public QObject {
    Q_OBJECT
private slots:
    void init() { q.start(); }
    void cleanup() { q.stop(); }

    void problemRunsTheHandsToItsTarget_data();
    void problemRunsTheHandsToItsTarget();
    void everyTickRedrawsTheHands();
    void questionsFollowTheCount_data();
    void questionsFollowTheCount();
    void nextProblemStartsFromTheLastTarget();
    void noTypeChosenAsksTheTimeShown();
    void dragsDuringTheRunAreIgnored();
    void handHeldBeforeTheRunDoesNotFollowThePointer();
    void leavingTheModeLetsTheRunFinishQuietly_data();
    void leavingTheModeLetsTheRunFinishQuietly();

private:
    QuizFixture q;

    // Sets a full-hour problem from `ji`:00 whose run is long enough to act in
    // the middle of it, and runs its first tick; where the run will end.
    Target startLongRun(int ji) {
        q.form->RadioGroup2->setItemIndex(0);
        q.setHands(ji, 0);
        // Three ticks at least: the first is used up below, which leaves the hands on their way
        // with two or more still to go.
        while (expectedRun(0, ji, 0, q.nextSeed).ticks < 3)
            ++q.nextSeed;
        // Worked out before the click, because setting the problem takes the seed and moves the
        // fixture on to the next.
        const Target target = expectedRun(0, ji, 0, q.nextSeed);
        QTest::mouseClick(q.form->Button16, Qt::LeftButton);
        q.timer().tick();
        return target;
    }
};

void TestProblems::problemRunsTheHandsToItsTarget_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<uint>("seed");
    QTest::newRow("one-minute problem from 10:08") << 2 << 10 << 8 << 1u;
    // Starts off the five-minute marks and just before the hour, so the run has to end on a
    // multiple of five and the sum may pass 12.
    QTest::newRow("five-minute problem from 12:58") << 1 << 12 << 58 << 99u;
    QTest::newRow("full-hour problem from 6:31") << 0 << 6 << 31 << 7u;
    QTest::newRow("full-hour problem from 2:00 moves only the hour hand") << 0 << 2 << 0 << 3u;
}

void TestProblems::problemRunsTheHandsToItsTarget() {
    QFETCH(int, type);
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(uint, seed);
    q.form->RadioGroup2->setItemIndex(type);
    q.setHands(ji, fun);
    // Set after the hands and before the click, which is when the seed is drawn.
    q.nextSeed = seed;
    FormProbe p = q.probe();
    const Target target = expectedRun(type, ji, fun, seed);

    QTest::mouseClick(q.form->Button16, Qt::LeftButton);
    QVERIFY(!q.form->Button16->isVisible());
    QCOMPARE(p.quizSession().problemsSet(), 1);
    // The point can be earned from the moment the problem is set, before the hands arrive.
    QVERIFY(p.quizSession().earnsPoint());
    QCOMPARE(q.step(), Phase::HandsRunning);
    // The 80 ms interval belongs to the run alone; on arrival the timer is checked to be off and
    // back at 5.
    QCOMPARE(q.timer().interval(), 80);
    QVERIFY(q.timer().enabled());
    // The hands start from where they stand; the question comes on arrival.
    QCOMPARE(p.ji(), ji);
    QCOMPARE(p.fun(), fun);
    QCOMPARE(q.question(), QString());

    // The number of ticks is checked as well as the target, so hands that jump there or take a
    // longer way round fail too.
    QCOMPARE(q.runHands(), target.ticks);
    QCOMPARE(p.ji(), target.ji);
    QCOMPARE(p.fun(), target.fun);
    if (type == 0)
        QCOMPARE(p.fun(), 0);
    if (type == 1)
        QCOMPARE(p.fun() % 5, 0);
    QCOMPARE(q.step(), Phase::Idle);
    QCOMPARE(q.timer().interval(), 5);
    QVERIFY(!q.timer().enabled());
    QCOMPARE(q.question(), u"第1問"_s);
    QCOMPARE(q.phase(), u"時"_s);
    QCOMPARE(p.mji(), 0);
    QCOMPARE(p.elapsed().minutes(), 0);
    // One problem takes one seed. A second draw would put every later prediction out of step.
    QCOMPARE(q.seedsTaken, 1);
}

void TestProblems::everyTickRedrawsTheHands() {
    q.setHands(2, 0);
    q.form->RadioGroup2->setItemIndex(0);
    FormProbe p = q.probe();
    QTest::mouseClick(q.form->Button16, Qt::LeftButton);
    // The hands' tips follow each step, so the dial is drawn anew every tick.
    while (q.step() == Phase::HandsRunning) {
        const QPoint before(p.jix(), p.jiy());
        const int hour = p.ji();
        q.timer().tick();
        // Looked at only when the hour has changed, as a tick that leaves the hour alone need not
        // move this hand's tip.
        if (p.ji() != hour)
            QVERIFY(QPoint(p.jix(), p.jiy()) != before);
    }
}

void TestProblems::questionsFollowTheCount_data() {
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("questions");
    QTest::newRow("counted run numbers its problems")
        << false << QStringList{u"第1問"_s, u"第2問"_s, u"第3問"_s};
    QTest::newRow("open count asks the time")
        << true << QStringList{u"何時ですか"_s, u"何時ですか"_s, u"何時ですか"_s};
}

void TestProblems::questionsFollowTheCount() {
    QFETCH(bool, open);
    QFETCH(QStringList, questions);
    q.form->CheckBox4->setChecked(open);
    QStringList seen;
    q.newProblem();
    for (int i = 0; i < questions.size(); ++i) {
        // The question is read while its problem is open; answering and the tick after it clear
        // the way for the next one.
        seen << q.question();
        q.answerRight();
        q.timer().tick(); // the circle goes
        // With an open count nothing sets the next problem, so the button is clicked. A counted
        // run sets it on the tick that takes the circle away, and a click here would be one too
        // many.
        if (open)
            QTest::mouseClick(q.form->Button16, Qt::LeftButton);
        // Checked after the third question too, so the counted run has to be longer than three
        // problems.
        QVERIFY(q.runHands() > 0);
    }
    QCOMPARE(seen, questions);
}

void TestProblems::nextProblemStartsFromTheLastTarget() {
    q.form->RadioGroup2->setItemIndex(2);
    q.setHands(10, 8);
    q.nextSeed = 40;
    FormProbe p = q.probe();
    const Target first = expectedRun(2, 10, 8, 40);
    // The second run is worked out from the first one's target and the next seed, 41. If the quiz
    // started from 10:08 again, both the target and the ticks would be wrong.
    const Target second = expectedRun(2, first.ji, first.fun, 41);
    q.newProblem();
    QCOMPARE(QTime(p.ji(), p.fun()), QTime(first.ji, first.fun));
    q.answerRight();
    q.timer().tick(); // the circle goes, and the counted run sets its next problem
    QCOMPARE(q.step(), Phase::HandsRunning);
    QCOMPARE(p.quizSession().problemsSet(), 2);
    QCOMPARE(q.runHands(), second.ticks);
    QCOMPARE(QTime(p.ji(), p.fun()), QTime(second.ji, second.fun));
    QCOMPARE(q.seedsTaken, 2);
}

void TestProblems::noTypeChosenAsksTheTimeShown() {
    q.form->RadioGroup2->setItemIndex(-1);
    q.setHands(4, 44);
    FormProbe p = q.probe();
    QTest::mouseClick(q.form->Button16, Qt::LeftButton);
    // With no type the hands have nowhere to go, yet the one tick is still needed: the question is
    // put on arrival.
    QCOMPARE(q.runHands(), 1);
    QCOMPARE(QTime(p.ji(), p.fun()), QTime(4, 44));
    QCOMPARE(q.question(), u"第1問"_s);
}

void TestProblems::dragsDuringTheRunAreIgnored() {
    const Target target = startLongRun(7);
    FormProbe p = q.probe();
    // The time part-way, after the single tick of startLongRun. Neither hand may leave it until
    // the timer ticks again.
    const QTime between(p.ji(), p.fun());
    q.dragHand(true, 150);
    q.dragHand(false, 90);
    QCOMPARE(QTime(p.ji(), p.fun()), between);
    // One tick fewer than the whole run, as the first is already spent. The drags must neither
    // stop the run nor lengthen it.
    QCOMPARE(q.runHands(), target.ticks - 1);
    QCOMPARE(QTime(p.ji(), p.fun()), QTime(target.ji, target.fun));
    // Once the hands have arrived the same drag moves them again.
    q.dragHand(false, 90);
    // 90 degrees at six degrees a minute is 15. The run ended on the full hour, so 15 can only
    // come from this drag, which shows that the drags above were well aimed.
    QCOMPARE(p.fun(), 15);
}

void TestProblems::handHeldBeforeTheRunDoesNotFollowThePointer() {
    q.form->RadioGroup2->setItemIndex(2);
    q.setHands(3, 0);
    q.newProblem();
    q.setHands(3, 20);
    q.answerRight();
    // The child grabs the minute hand while the circle shows; the next problem
    // starts under the held hand.
    FormProbe p = q.probe();
    // The tip's place is read after the hands were set to 3:20, and the press goes to the dial
    // itself, so no offset within the window is added.
    QTest::mousePress(q.form->Image3, Qt::LeftButton, Qt::NoModifier, QPoint(p.fux(), p.fuy()));
    QVERIFY(p.dialPointer().minuteHeld());
    // Taken before the tick, which sets the next problem and uses up this seed.
    const Target target = expectedRun(2, 3, 20, q.nextSeed);
    q.timer().tick();
    QCOMPARE(q.step(), Phase::HandsRunning);
    const int s = p.size();
    const TPoint away = PolarPoint({s / 2, s / 2}, s * 30 / 100, 300);
    // The button is still down here. A hand that followed the pointer would leave the run's path,
    // and the target below would not be met.
    QTest::mouseMove(q.form->Image3, QPoint(away.x, away.y));
    QCOMPARE(q.runHands(), target.ticks);
    QCOMPARE(QTime(p.ji(), p.fun()), QTime(target.ji, target.fun));
    // Lets the button go, so that no press is left over for the test that follows.
    QTest::mouseRelease(q.form->Image3, Qt::LeftButton, Qt::NoModifier, QPoint(away.x, away.y));
}

void TestProblems::leavingTheModeLetsTheRunFinishQuietly_data() {
    QTest::addColumn<bool>("backBeforeArrival");
    QTest::newRow("back in the quiz before the hands arrive") << true;
    QTest::newRow("hands arrive in another mode") << false;
}

void TestProblems::leavingTheModeLetsTheRunFinishQuietly() {
    QFETCH(bool, backBeforeArrival);
    const Target target = startLongRun(9);
    FormProbe p = q.probe();
    // Leaves the quiz for another mode with the run part-way; index 2 brings the quiz back further
    // down.
    q.form->RadioGroup3->setItemIndex(0);
    QVERIFY(q.timer().enabled());
    // The line is written at once on leaving, not on arrival: no right answers out of the one
    // problem set.
    QCOMPARE(q.step(), Phase::HandsRunning);
    // The problem was set, so the run is logged as left unanswered.
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  正時\u3000正答0/1   0点\r\n\r\n"));
    if (backBeforeArrival)
        q.form->RadioGroup3->setItemIndex(2);
    // The hands still run to the target on the visible dial.
    QCOMPARE(q.runHands(), target.ticks - 1);
    // Holds for both rows: coming back early neither stops the run nor starts it over.
    QCOMPARE(QTime(p.ji(), p.fun()), QTime(target.ji, target.fun));
    if (!backBeforeArrival)
        q.form->RadioGroup3->setItemIndex(2);
    // The panel waits for a new problem, and the arrived hands asked nothing.
    QCOMPARE(q.question(), QString());
    QVERIFY(q.form->Button16->isVisible());
    // An answer typed now belongs to no problem, so it leaves no trail and does not move the quiz
    // out of idle.
    q.press(u"9時"_s);
    QCOMPARE(q.trail(), QString());
    QCOMPARE(q.step(), Phase::Idle);
    // The count starts again from nothing, since the problem left behind was already logged with
    // its own run.
    QCOMPARE(p.quizSession().problemsSet(), 0);
}

QTEST_MAIN(TestProblems)
#include "tst_problems.moc"
