// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's learning aids in the window: setting the hands to a time given in
// words, and the hints that name a wrong answer's mistake.
#include "quiz_fixture.h"

#include "manipulation/quiz_layout.h"
#include "platform/spaced_label.h"
#include "quiz/problem.h"
#include "quiz/setting_hands.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>

using namespace Qt::StringLiterals;

class TestQuizAids : public QObject {
    Q_OBJECT
private slots:
    void init() { q.start(); }
    void cleanup() { q.stop(); }

    void settingAsksForTheReadingQuizsTime_data();
    void settingAsksForTheReadingQuizsTime();
    void settingNeverAsksForTheTimeShown();
    void eachTaskShowsItsKeys_data();
    void eachTaskShowsItsKeys();
    void aCountedRunOfSettingProblems();
    void handsWaitForAProblemToSet();
    void aRunIsOfOneTask();

    void readingHintShowsWhileTheWrongAnswerWaits_data();
    void readingHintShowsWhileTheWrongAnswerWaits();
    void settingHintShowsWhileTheWrongAnswerWaits_data();
    void settingHintShowsWhileTheWrongAnswerWaits();

private:
    QuizFixture q;

    void chooseSetting() { q.form->RadioGroup5->setItemIndex(1); }
    QString shown() {
        FormProbe p = q.probe();
        return QStringLiteral("%1:%2").arg(p.ji()).arg(p.fun(), 2, 10, QChar(u'0'));
    }
    ClockTime target() { return q.probe().quizSession().target(); }
    static QString text(ClockTime t) {
        return QStringLiteral("%1:%2").arg(t.ji).arg(t.fun, 2, 10, QChar(u'0'));
    }
    // Drags the minute hand, then the hour hand, to `t`.
    void dragTo(ClockTime t) {
        q.dragHand(false, 6 * t.fun);
        q.dragHand(true, 30 * t.ji + t.fun / 2);
    }
    void pressDone() { QTest::mouseClick(q.form->Button17, Qt::LeftButton); }
    // Every line of the label's text within its width, all lines within its height.
    // A hint a child reads as easily as the question above it.
    void asLargeAsTheQuestion(const SpacedLabel *label) const {
        QVERIFY2(label->font().pixelSize() >= q.form->Label1->font().pixelSize(),
                 qPrintable(QStringLiteral("%1 px under a question of %2 px")
                                .arg(label->font().pixelSize())
                                .arg(q.form->Label1->font().pixelSize())));
    }
    static void fitsItsBox(const SpacedLabel *label) {
        const QFontMetrics fm(label->font());
        const QStringList lines = label->text().split(u'\n');
        for (const QString &line : lines)
            QVERIFY2(fm.horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
        QVERIFY2(lines.size() * fm.lineSpacing() <= label->contentsRect().height(),
                 qPrintable(label->caption()));
    }
};

void TestQuizAids::settingAsksForTheReadingQuizsTime_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<uint>("seed");
    QTest::newRow("full hours") << 0 << 5u;
    QTest::newRow("five-minute marks") << 1 << 11u;
    QTest::newRow("any minute") << 2 << 23u;
    QTest::newRow("any minute, another seed") << 2 << 4u;
}

void TestQuizAids::settingAsksForTheReadingQuizsTime() {
    QFETCH(int, type);
    QFETCH(uint, seed);
    // Where the reading quiz runs the hands with this seed, from 10:08.
    q.form->RadioGroup2->setItemIndex(type);
    q.nextSeed = seed;
    q.newProblem();
    FormProbe read = q.probe();
    const int ji = read.ji();
    const int fun = read.fun();
    q.stop();

    q.start();
    q.form->RadioGroup2->setItemIndex(type);
    chooseSetting();
    q.nextSeed = seed;
    QTest::mouseClick(q.form->Button16, Qt::LeftButton);
    const QString words = fun == 0 ? QStringLiteral("%1時に あわせましょう").arg(ji)
                                   : QStringLiteral("%1時%2分に あわせましょう").arg(ji).arg(fun);
    QCOMPARE(q.form->Label7->caption(), words);
    QVERIFY(q.form->Label7->isVisible());
    QCOMPARE(q.question(), u"第1問"_s);
    // The hands stay where they were; nothing runs.
    QCOMPARE(shown(), "10:08");
    QCOMPARE(q.step(), Phase::Idle);
    QVERIFY(!q.timer().enabled());
    QVERIFY(!q.form->Button16->isVisible());
    QCOMPARE(q.probe().quizSession().problemsSet(), 1);
    // The prompt's lines break at its space only.
    QCOMPARE(q.form->Label7->text(), QString(words).replace(u' ', u'\n'));
}

void TestQuizAids::settingNeverAsksForTheTimeShown() {
    // Issue 16: a seed whose draw would run the reading quiz's hands nowhere,
    // from 10:08, set the hands a problem already solved.
    std::uint32_t seed = 0;
    for (;; ++seed) {
        QuizRandom random(seed);
        if (problemOffsets(int(ProblemType::AnyMinute), 8, random) == ProblemOffsets{})
            break;
    }
    q.form->RadioGroup2->setItemIndex(int(ProblemType::AnyMinute));
    chooseSetting();
    q.nextSeed = seed;
    QTest::mouseClick(q.form->Button16, Qt::LeftButton);
    QCOMPARE(shown(), "10:08");
    QVERIFY2(target() != (ClockTime{10, 8}), qPrintable(text(target())));
    QCOMPARE(q.form->Label7->caption(), settingPrompt(target()));
}

void TestQuizAids::eachTaskShowsItsKeys_data() {
    QTest::addColumn<int>("u");
    QTest::newRow("unit 10, a 1080-line screen's") << 10;
    QTest::newRow("the smallest unit") << 9;
    QTest::newRow("unit 20, a 2160-line screen's") << 20;
}

void TestQuizAids::eachTaskShowsItsKeys() {
    QFETCH(int, u);
    TForm1 &f = *q.form;
    // On the 問題 tab, as they come at a first start.
    QCOMPARE(f.RadioGroup5->parentWidget(), f.TabSheet3);
    QCOMPARE(f.RadioGroup5->button(0)->text(), u"時刻を読む"_s);
    QCOMPARE(f.RadioGroup5->button(1)->text(), u"針を合わせる"_s);
    QCOMPARE(f.RadioGroup5->itemIndex(), 0);
    QCOMPARE(f.CheckBox5->parentWidget(), f.TabSheet3);
    QCOMPARE(f.CheckBox5->text(), u"ヒント"_s);
    QVERIFY(f.CheckBox5->isChecked());

    FormProbe p = q.probe();
    p.msize() = u;
    p.mresize();
    const auto keypadShown = [&](bool shown) {
        for (QPushButton *key : f.digitKeys())
            QCOMPARE(key->isVisible(), shown);
        QCOMPARE(f.Button14->isVisible(), shown);
        QCOMPARE(f.Button15->isVisible(), shown);
        QCOMPARE(f.Button17->isVisible(), !shown);
        QCOMPARE(f.Label7->isVisible(), !shown);
    };
    keypadShown(true);

    chooseSetting();
    keypadShown(false);
    QCOMPARE(f.Button17->text(), u"できた"_s);
    // "できた" takes the keypad's two bottom rows; the target's words stand
    // under the prompt line, the hint's room between them.
    QCOMPARE(f.Button17->geometry(), QRect(2 * u, 22 * u, 17 * u, 7 * u));
    QCOMPARE(f.Label7->geometry(), QRect(u, 5 * u, 19 * u, 7 * u));
    f.Label7->setCaption(u"12時45分に あわせましょう"_s);
    fitsItsBox(f.Label7);
    const QRect hint = quizLayout(u).settingHint;
    QVERIFY(f.Label7->geometry().bottom() < hint.top());
    QVERIFY(hint.bottom() < f.Button17->geometry().top());

    f.RadioGroup5->setItemIndex(0);
    keypadShown(true);
    // The reading keypad where it always stood.
    QCOMPARE(f.Button14->geometry(), QRect(8 * u, 22 * u, 11 * u, 3 * u));
    QCOMPARE(f.Button15->geometry(), QRect(2 * u, 26 * u, 17 * u, 3 * u));
    QCOMPARE(f.digitKeys()[0]->geometry(), QRect(2 * u, 22 * u, 5 * u, 3 * u));
}

void TestQuizAids::aCountedRunOfSettingProblems() {
    q.form->Edit1->setText(u"2"_s);
    chooseSetting();
    FormProbe p = q.probe();
    const int u = p.msize();
    QTest::mouseClick(q.form->Button16, Qt::LeftButton);

    // Set by dragging the hands, and "できた".
    dragTo(target());
    QCOMPARE(shown(), text(target()));
    pressDone();
    QVERIFY(q.form->Image5->isVisible());
    QCOMPARE(q.form->Image5->x(), 6 * u);
    QCOMPARE(q.step(), Phase::RightShown);
    QCOMPARE(q.timer().interval(), 1500);
    QCOMPARE(p.quizSession().rightAtFirstTry(), 1);

    // The next problem at once, from where the hands stand.
    const ClockTime first = target();
    q.timer().tick();
    QCOMPARE(p.quizSession().problemsSet(), 2);
    QCOMPARE(q.question(), u"第2問"_s);
    QCOMPARE(q.form->Label7->caption(), settingPrompt(target()));
    QCOMPARE(shown(), text(first));
    QVERIFY(!q.form->Image5->isVisible());
    QVERIFY(!q.timer().enabled());

    // A minute off is wrong: the tick, "ちがいます", "もう一度", and the target still there.
    const ClockTime second = target();
    q.setHands(second.ji, (second.fun + 1) % 60);
    pressDone();
    QVERIFY(q.form->Image6->isVisible());
    QCOMPARE(q.form->Image6->x(), 8 * u);
    QCOMPARE(q.step(), Phase::WrongShown);
    QVERIFY(!p.quizSession().earnsPoint());
    q.timer().tick();
    QCOMPARE(q.question(), u"ちがいます"_s);
    QVERIFY(!q.form->Image6->isVisible());
    q.timer().tick();
    QCOMPARE(q.question(), u"もう一度"_s);
    QCOMPARE(q.step(), Phase::Idle);
    QCOMPARE(q.form->Label7->caption(), settingPrompt(second));

    // Right at the second try earns no point; the run ends with its score.
    dragTo(second);
    pressDone();
    QVERIFY(q.form->Image5->isVisible());
    QCOMPARE(p.quizSession().rightAtFirstTry(), 1);
    q.timer().tick();
    QCOMPARE(q.step(), Phase::RunFinished);
    QCOMPARE(q.form->Label7->caption(), QString());
    q.timer().tick();
    QCOMPARE(q.trail(), u"50点です"_s);
    QCOMPARE(q.logBytes(),
             QByteArray("7月3日 14:05記録  針合わせ１分ごと\u3000正答1/2   50点\r\n\r\n"));
    QCOMPARE(q.step(), Phase::ScoreShown);
    q.timer().tick();
    QVERIFY(q.form->Button16->isVisible());
    QCOMPARE(q.step(), Phase::Idle);
}

void TestQuizAids::handsWaitForAProblemToSet() {
    // Reading the time, the hands move before a problem as they always did.
    q.dragHand(false, 90);
    QCOMPARE(shown(), "10:15");
    q.setHands(10, 8);

    chooseSetting();
    q.dragHand(false, 90);
    q.dragHand(true, 0);
    QCOMPARE(shown(), "10:08");

    QTest::mouseClick(q.form->Button16, Qt::LeftButton);
    q.dragHand(false, 90);
    QCOMPARE(shown(), "10:15");
    // Still the answer while a wrong one waits.
    pressDone();
    QCOMPARE(q.step(), Phase::WrongShown);
    q.dragHand(false, 180);
    QCOMPARE(shown(), "10:30");
    q.timer().tick();
    q.timer().tick();

    // Answered right, the problem is closed: the hands stay.
    dragTo(target());
    const QString set = shown();
    pressDone();
    QCOMPARE(q.step(), Phase::RightShown);
    q.dragHand(false, 270);
    QCOMPARE(shown(), set);
}

void TestQuizAids::aRunIsOfOneTask() {
    FormProbe p = q.probe();
    q.newProblem();
    QCOMPARE(p.quizSession().problemsSet(), 1);
    // Changed during the run, the task ends it: logged, and a new one waits.
    chooseSetting();
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  １分ごと\u3000正答0/1   0点\r\n\r\n"));
    QCOMPARE(p.quizSession().problemsSet(), 0);
    QVERIFY(q.form->Button16->isVisible());
    QCOMPARE(q.question(), QString());
    // No problem is open: "できた" marks nothing.
    pressDone();
    QVERIFY(!q.form->Image5->isVisible());
    QVERIFY(!q.form->Image6->isVisible());
    QCOMPARE(q.step(), Phase::Idle);

    // A run of setting problems left with the mode is logged as one.
    QTest::mouseClick(q.form->Button16, Qt::LeftButton);
    q.form->RadioGroup3->setItemIndex(0);
    QCOMPARE(q.logBytes(),
             QByteArray("7月3日 14:05記録  １分ごと\u3000正答0/1   0点\r\n\r\n"
                        "7月3日 14:05記録  針合わせ１分ごと\u3000正答0/1   0点\r\n\r\n"));
    // Outside the quiz the task changes the panel's keys and nothing else.
    q.form->RadioGroup5->setItemIndex(0);
    QVERIFY(q.form->Button14->isVisibleTo(q.form->Panel5));
    QVERIFY(!q.form->Button17->isVisibleTo(q.form->Panel5));
    QCOMPARE(q.logBytes().count("記録"), 2);
}

void TestQuizAids::readingHintShowsWhileTheWrongAnswerWaits_data() {
    QTest::addColumn<QTime>("hands");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("hints");
    QTest::addColumn<QString>("hint");

    QTest::newRow("3:45 read as 4:45")
        << QTime(3, 45) << u"4時45分"_s << true << u"みじかい はりは まだ 4の まえ"_s;
    QTest::newRow("2:20 read as 2:04")
        << QTime(2, 20) << u"2時4分"_s << true << u"ながい はりの 4は 20分です"_s;
    QTest::newRow("10:00 read as 12 o'clock")
        << QTime(10, 0) << u"12時"_s << true << u"はりが はんたいです"_s;
    QTest::newRow("11:50 read as 12:50, the longest hint")
        << QTime(11, 50) << u"12時50分"_s << true << u"みじかい はりは まだ 12の まえ"_s;
    QTest::newRow("3:45 read as 6:45: no known mistake")
        << QTime(3, 45) << u"6時45分"_s << true << QString();
    QTest::newRow("hints off") << QTime(3, 45) << u"4時45分"_s << false << QString();
}

void TestQuizAids::readingHintShowsWhileTheWrongAnswerWaits() {
    QFETCH(QTime, hands);
    QFETCH(QString, keys);
    QFETCH(bool, hints);
    QFETCH(QString, hint);
    q.form->CheckBox5->setChecked(hints);
    q.newProblem();
    q.setHands(hands.hour(), hands.minute());
    const SpacedLabel *label = q.form->Label8;
    const int u = q.probe().msize();

    q.press(keys);
    QCOMPARE(q.step(), Phase::WrongShown);
    // The tick shows with the answer as typed first.
    QVERIFY(!label->isVisible());
    q.timer().tick();
    QCOMPARE(q.question(), u"ちがいます"_s);
    QCOMPARE(label->isVisible(), !hint.isEmpty());
    if (hint.isEmpty())
        return;
    QCOMPARE(label->caption(), hint);
    // In the answer line, empty now, above the keypad.
    QCOMPARE(label->geometry(), QRect(u, 4 * u, 19 * u, 6 * u));
    fitsItsBox(label);
    asLargeAsTheQuestion(label);
    QCOMPARE(q.trail(), QString());

    q.timer().tick();
    QCOMPARE(q.question(), u"もう一度"_s);
    QVERIFY(label->isVisible());
    // The answer line is the child's again at the first key.
    q.press(u"3"_s);
    QVERIFY(!label->isVisible());
    QCOMPARE(q.trail(), u"3"_s);
}

void TestQuizAids::settingHintShowsWhileTheWrongAnswerWaits_data() {
    QTest::addColumn<QTime>("asked");
    QTest::addColumn<QTime>("set");
    QTest::addColumn<QString>("hint");
    QTest::newRow("3:45 with the hour hand on the 3")
        << QTime(3, 45) << QTime(2, 45) << u"みじかい はりは 3と 4の あいだです"_s;
    QTest::newRow("2:20 with the hands swapped")
        << QTime(2, 20) << QTime(4, 10) << u"はりが はんたいです"_s;
    QTest::newRow("3:20 with the hands swapped, too close together to tell")
        << QTime(3, 20) << QTime(4, 15) << QString();
    QTest::newRow("3:04 with the long hand on the 4")
        << QTime(3, 4) << QTime(3, 20) << u"ながい はりの 4は 20分です"_s;
    QTest::newRow("3:20 set to 5:20: no known mistake")
        << QTime(3, 20) << QTime(5, 20) << QString();
}

void TestQuizAids::settingHintShowsWhileTheWrongAnswerWaits() {
    QFETCH(QTime, asked);
    QFETCH(QTime, set);
    QFETCH(QString, hint);
    chooseSetting();
    // A problem asking for `asked`, set as 「問題を出す」 sets a drawn one.
    FormProbe p = q.probe();
    p.quizSession().setProblem({p.ji(), p.fun()},
                               {asked.hour() - p.ji(), asked.minute() - p.fun()});
    QCOMPARE(target(), (ClockTime{asked.hour(), asked.minute()}));
    q.setHands(set.hour(), set.minute());
    pressDone();
    const SpacedLabel *label = q.form->Label8;
    QVERIFY(!label->isVisible());
    q.timer().tick();
    QCOMPARE(label->isVisible(), !hint.isEmpty());
    if (hint.isEmpty())
        return;
    QCOMPARE(label->caption(), hint);
    QCOMPARE(label->geometry(), quizLayout(q.probe().msize()).settingHint);
    fitsItsBox(label);
    asLargeAsTheQuestion(label);
    q.timer().tick();
    QCOMPARE(q.question(), u"もう一度"_s);
    QVERIFY(label->isVisible());
    // The next answer takes it away at once.
    q.setHands(asked.hour(), asked.minute());
    pressDone();
    QVERIFY(!label->isVisible());
    QVERIFY(q.form->Image5->isVisible());
}

QTEST_MAIN(TestQuizAids)
#include "tst_quiz_aids.moc"
