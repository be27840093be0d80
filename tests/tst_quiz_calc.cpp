// SPDX-License-Identifier: GPL-3.0-or-later
// 時間の計算 in the window: the third task on the 問題 tab, its three kinds of
// problem asked and answered on the keypad, the span's own keys, the quiz's
// marker and shading on the dial beside the child's own start time, the logs
// and the settings line that keeps the task.
#include "quiz_fixture.h"
#include "settings_lines.h"

#include "elapsed/elapsed_tracker.h"
#include "platform/spaced_label.h"
#include "quiz/time_calc.h"

#include <QFile>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(CalcKind)

namespace {

const QColor kWhite(255, 255, 255);
const QColor kPaleRed(255, 204, 204); // the marker of the red minute hand

QColor pixel(Picture *p, QPoint at) {
    return p->image().pixelColor(at);
}

QByteArray fileIn(const QTemporaryDir &dir, const char *name) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// The answer a child works out, here by plain arithmetic on the dial's minutes
// (1時 = 60 .. 12時 = 720).
int endMinutes(const CalcProblem &p) {
    const int from = (p.from.ji % 12) * 60 + p.from.fun;
    if (p.kind == CalcKind::Before)
        return (from == 0 ? 720 : from) - p.minutes;
    return from + p.minutes;
}

} // namespace

class TestQuizCalc : public QObject, QuizFixture {
    Q_OBJECT
private slots:
    void cleanup() { stop(); }
    void eachKindIsAnsweredOnTheKeypadAndLogged_data();
    void eachKindIsAnsweredOnTheKeypadAndLogged();
    void aSpanHasItsOwnKeysBesideTheDigits();
    void aWrongAnswerShowsItsHint();
    void theQuizMarksAreItsOwn();
    void theTaskIsKeptInLine21_data();
    void theTaskIsKeptInLine21();

private:
    // The quiz of 時間の計算 with one-minute times, a run of one problem.
    void openCalc() {
        start();
        form->RadioGroup5->setItemIndex(2);
        form->Edit1->setText(u"1"_s);
    }
    // The next problem is one of `kind` that `accept` takes.
    CalcProblem nextOf(CalcKind kind, const std::function<bool(const CalcProblem &)> &accept = {}) {
        for (std::uint32_t seed = nextSeed;; ++seed) {
            QuizRandom random(seed);
            const CalcProblem p = drawCalcProblem(int(ProblemType::AnyMinute), random);
            if (p.kind == kind && (!accept || accept(p))) {
                nextSeed = seed;
                return p;
            }
        }
    }
    // The keys of the right answer: a time as the reading task takes it, a
    // span as hours with 「時間」 and minutes with 「分」.
    void answer(const CalcProblem &p) {
        if (p.kind == CalcKind::Span) {
            if (p.minutes >= 60) {
                press(QString::number(p.minutes / 60));
                QTest::mouseClick(form->SpanHoursKey, Qt::LeftButton);
            }
            if (p.minutes % 60 != 0) {
                press(QString::number(p.minutes % 60));
                QTest::mouseClick(form->SpanMinutesKey, Qt::LeftButton);
            }
            return;
        }
        const int end = endMinutes(p);
        const int hour = end / 60 == 0 ? 12 : end / 60;
        press(QString::number(hour) + u'時' +
              (end % 60 == 0 ? QString() : QString::number(end % 60) + u'分'));
    }
    QPoint onMinuteHand(int fun, int percent) {
        const int s = probe().size();
        const TPoint t = PolarPoint({s / 2, s / 2}, s * percent / 100, fun * 6);
        return {t.x, t.y};
    }
};

void TestQuizCalc::eachKindIsAnsweredOnTheKeypadAndLogged_data() {
    QTest::addColumn<CalcKind>("kind");
    QTest::addColumn<bool>("longSpan");
    QTest::newRow("minutes after a time") << CalcKind::After << false;
    QTest::newRow("a span under an hour") << CalcKind::Span << false;
    QTest::newRow("a span of hours and minutes") << CalcKind::Span << true;
    QTest::newRow("a time before") << CalcKind::Before << false;
}

void TestQuizCalc::eachKindIsAnsweredOnTheKeypadAndLogged() {
    QFETCH(CalcKind, kind);
    QFETCH(bool, longSpan);
    openCalc();
    const CalcProblem p = nextOf(kind, [longSpan](const CalcProblem &c) {
        return (c.minutes > 60 && c.minutes % 60 != 0) == longSpan;
    });
    newProblem();
    QCOMPARE(probe().quizSession().calcProblem(), std::optional<CalcProblem>(p));
    // The hands show the problem, its question under the number.
    const ClockTime hands =
        kind == CalcKind::Span
            ? ClockTime{endMinutes(p) / 60 % 12 == 0 ? 12 : endMinutes(p) / 60, endMinutes(p) % 60}
            : p.from;
    QCOMPARE((ClockTime{probe().ji(), probe().fun()}), hands);
    QCOMPARE(question(), u"第1問"_s);
    QVERIFY(form->Label7->isVisible());
    QCOMPARE(form->Label7->caption(), calcQuestion(p));
    answer(p);
    QVERIFY(form->Image5->isVisible());
    QVERIFY(!form->Image6->isVisible());
    // The run of one problem ends with its score and its records.
    timer().tick();
    timer().tick();
    QVERIFY(logBytes().contains(u"記録  計算１分ごと　正答1/1   100点\r\n"_s.toUtf8()));
    QVERIFY(fileIn(*dir, "Tlog.csv").contains(u",,計算,１分きざみ,1,1,100,0,0,0,0\r\n"_s.toUtf8()));
    const QByteArray problems = fileIn(*dir, "Tlog-problems.csv");
    QString asked;
    if (kind == CalcKind::Span)
        asked = (p.minutes >= 60 ? QString::number(p.minutes / 60) + u"時間"_s : QString()) +
                (p.minutes % 60 != 0 ? QString::number(p.minutes % 60) + u'分' : QString());
    else
        asked = u"%1:%2"_s.arg(endMinutes(p) / 60 == 0 ? 12 : endMinutes(p) / 60)
                    .arg(endMinutes(p) % 60, 2, 10, QChar(u'0'));
    QVERIFY2(problems.contains(u",計算,１分きざみ,%1,%1,1,"_s.arg(asked).toUtf8()),
             problems.constData());
}

void TestQuizCalc::aSpanHasItsOwnKeysBesideTheDigits() {
    openCalc();
    std::array<QRect, 10> digits;
    for (std::size_t d = 0; d < digits.size(); ++d)
        digits[d] = form->digitKeys()[d]->geometry();
    const QRect unitKey = form->Button14->geometry();
    const CalcProblem p =
        nextOf(CalcKind::Span, [](const CalcProblem &c) { return c.minutes > 60; });
    newProblem();
    QVERIFY(form->SpanHoursKey->isVisible());
    QVERIFY(form->SpanMinutesKey->isVisible());
    QVERIFY(!form->Button14->isVisible());
    // The designed keys stay where they are; the two share the answer key's place.
    for (std::size_t d = 0; d < digits.size(); ++d)
        QCOMPARE(form->digitKeys()[d]->geometry(), digits[d]);
    for (QPushButton *key : {form->SpanHoursKey, form->SpanMinutesKey}) {
        QVERIFY(unitKey.contains(key->geometry()));
        for (QPushButton *other : form->Panel5->findChildren<QPushButton *>()) {
            if (other != key && other->isVisible())
                QVERIFY2(!other->geometry().intersects(key->geometry()),
                         qPrintable(other->objectName()));
        }
    }
    // 「１文字消す」 takes 「時間」 back whole.
    press(u"1"_s);
    QTest::mouseClick(form->SpanHoursKey, Qt::LeftButton);
    QCOMPARE(trail(), u"1時間"_s);
    press(u"x"_s);
    QCOMPARE(trail(), u"1"_s);
    press(u"x"_s);
    answer(p);
    QVERIFY(form->Image5->isVisible());
    timer().tick();
    // The problem over, the answer key is back.
    QVERIFY(form->Button14->isVisible());
    QVERIFY(!form->SpanHoursKey->isVisible());
}

void TestQuizCalc::aWrongAnswerShowsItsHint() {
    openCalc();
    // 9時40分から 10時20分 and the like: the minutes pass the hour.
    const CalcProblem p = nextOf(CalcKind::Span, [](const CalcProblem &c) {
        return c.minutes < 60 && c.from.fun + c.minutes > 60 && c.from.fun + c.minutes < 120;
    });
    newProblem();
    const int laterFun = (p.from.fun + p.minutes) % 60;
    press(QString::number(p.from.fun - laterFun));
    QTest::mouseClick(form->SpanMinutesKey, Qt::LeftButton);
    QVERIFY(form->Image6->isVisible());
    timer().tick();
    QCOMPARE(question(), u"ちがいます"_s);
    QVERIFY(form->Label8->isVisible());
    QCOMPARE(form->Label8->caption(),
             u"%1時まで %2分だよ"_s.arg(p.from.ji % 12 + 1).arg(60 - p.from.fun));
    // The question stays for the second try.
    QCOMPARE(form->Label7->caption(), calcQuestion(p));
    timer().tick();
    answer(p);
    QVERIFY(form->Image5->isVisible());
}

void TestQuizCalc::theQuizMarksAreItsOwn() {
    start();
    // The child's own start time at 10:00, five minutes counted since.
    form->RadioGroup3->setItemIndex(1);
    setHands(10, 0);
    FormProbe window = probe();
    window.setStartTime(true);
    dragHand(false, 30);
    QCOMPARE(pixel(form->Image1, onMinuteHand(0, 30)), kPaleRed);

    form->RadioGroup3->setItemIndex(2);
    form->RadioGroup5->setItemIndex(2);
    form->Edit1->setText(u"1"_s);
    // A span whose start and shaded minutes lie away from the child's 12.
    const CalcProblem p = nextOf(CalcKind::Span, [](const CalcProblem &c) {
        return c.from.fun >= 15 && c.from.fun <= 25 && c.minutes % 60 >= 15 && c.minutes % 60 <= 25;
    });
    newProblem();
    // The quiz's marker at the start, its minutes shaded up to the hands; no
    // trace of the child's marker.
    QCOMPARE(pixel(form->Image1, onMinuteHand(p.from.fun, 30)), kPaleRed);
    const QColor shaded = pixel(form->Image1, onMinuteHand(p.from.fun + p.minutes % 60 / 2, 42));
    QVERIFY2(shaded != kWhite, qPrintable(shaded.name()));
    QCOMPARE(pixel(form->Image1, onMinuteHand(0, 30)), kWhite);
    answer(p);
    timer().tick();
    // The problem over, the face is bare again.
    QCOMPARE(pixel(form->Image1, onMinuteHand(p.from.fun, 30)), kWhite);
    // Back to the elapsed time: the child's start time and marker as they were.
    form->RadioGroup3->setItemIndex(1);
    QVERIFY(probe().elapsed().isSet());
    QCOMPARE(pixel(form->Image1, onMinuteHand(0, 30)), kPaleRed);
    QCOMPARE(pixel(form->Image1, onMinuteHand(p.from.fun, 30)), kWhite);
}

void TestQuizCalc::theTaskIsKeptInLine21_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("index");
    QTest::newRow("reading the time") << QByteArray("0") << 0;
    QTest::newRow("setting the hands") << QByteArray("1") << 1;
    QTest::newRow("working out a time") << QByteArray("2") << 2;
}

void TestQuizCalc::theTaskIsKeptInLine21() {
    QFETCH(QByteArray, line);
    QFETCH(int, index);
    enterFolder();
    const QByteArray written = joined(withLine(firstRunLines() + firstRunLaterLines(), 21, line));
    {
        QFile f(u"qelvo.ini"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(written);
    }
    openWindow();
    QCOMPARE(form->RadioGroup5->itemIndex(), index);
    form->close();
    form.reset();
    QFile f(u"qelvo.ini"_s);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), written);
}

QTEST_MAIN(TestQuizCalc)
#include "tst_quiz_calc.moc"
