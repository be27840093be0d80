// SPDX-License-Identifier: GPL-3.0-or-later
// 時間の計算's own marks on the dial, pixel for pixel: the quiz's start marker
// and its shaded span go on when the hands arrive and come off with the
// problem, each time only where they lie. After each the dial layer, the
// composed dial and the screen must show what a drawing made afresh here
// shows: the bare face with the span shaded over it, the marker's and the
// hands' lines stroked with the canvas. Runs at 1920 x 1080 and at device
// pixel ratio 2.
#include "picture_difference.h"
#include "quiz_fixture.h"

#include "elapsed/elapsed_sector.h"
#include "elapsed/marker_colour.h"
#include "platform/canvas.h"
#include "quiz/time_calc.h"

#include <QBackingStore>
#include <QCheckBox>

#include <optional>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(CalcProblem)
Q_DECLARE_METATYPE(ElapsedSector)

namespace {

void stroke(Canvas &c, const HandLine &line, TColor colour) {
    c.penColor = colour;
    c.penWidth = line.width;
    c.line(line.tail, line.tip);
}

} // namespace

class TestProblemMarks : public QObject, QuizFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { stop(); }
    void marksGoOnAndComeOffWhereTheyLie_data();
    void marksGoOnAndComeOffWhereTheyLie();
    void aNewProblemsMarksReplaceTheLast();
    void aFreshFaceTakesTheMarksAgain();
    void leavingTheQuizTakesThemOff();

private:
    // The dial drawn afresh: `face` with `sector` shaded over it, the pale
    // marker at `marker` over that, the hands where they stand over all.
    QImage freshDial(const QImage &face, const ElapsedSector &sector,
                     std::optional<ClockTime> marker);
    // The window's dial layer, its composed dial and the screen against that
    // drawing.
    void expectDial(const QString &when, const QImage &face, const ElapsedSector &sector,
                    std::optional<ClockTime> marker);
    // The problem set and its hands run until they arrive.
    void ask(const CalcProblem &p);
    // The right answer typed, and the tick that puts the problem away.
    void answerRightAndGoOn(const CalcProblem &p);
    QImage layer() { return form->Image1->image(); }
};

void TestProblemMarks::init() {
    start();
    // The first start's line lies over the dial for a few seconds; the
    // screen is compared with the dial's pictures alone.
    form->WelcomeLabel->hide();
    form->RadioGroup5->setItemIndex(2);
    // A run of one problem: the right answer ends it.
    form->Edit1->setText(u"1"_s);
}

QImage TestProblemMarks::freshDial(const QImage &face, const ElapsedSector &sector,
                                   std::optional<ClockTime> marker) {
    FormProbe f = probe();
    QImage dial = face.copy();
    paintElapsedSector(dial, f.size(), sector);
    Canvas c(dial);
    if (marker) {
        stroke(c, hourHandLine(f.size(), marker->ji, marker->fun),
               lightenedColour(form->Panel3->color()));
        stroke(c, minuteHandLine(f.size(), marker->fun), lightenedColour(form->Panel4->color()));
    }
    stroke(c, hourHandLine(f.size(), f.ji(), f.fun()), form->Panel3->color());
    stroke(c, minuteHandLine(f.size(), f.fun()), form->Panel4->color());
    return dial;
}

void TestProblemMarks::expectDial(const QString &when, const QImage &face,
                                  const ElapsedSector &sector, std::optional<ClockTime> marker) {
    QCOMPARE(probe().problemMarks().shown(), marker.has_value());
    // The layer alone: what the hands are laid over.
    QImage bareLayer = face.copy();
    paintElapsedSector(bareLayer, probe().size(), sector);
    if (marker) {
        Canvas c(bareLayer);
        stroke(c, hourHandLine(probe().size(), marker->ji, marker->fun),
               lightenedColour(form->Panel3->color()));
        stroke(c, minuteHandLine(probe().size(), marker->fun),
               lightenedColour(form->Panel4->color()));
    }
    const QString onLayer = difference(layer(), bareLayer);
    QVERIFY2(onLayer.isEmpty(), qPrintable(when + u", the layer: "_s + onLayer));
    const QImage expected = freshDial(face, sector, marker);
    const QString onDial = difference(form->Image3->image(), expected);
    QVERIFY2(onDial.isEmpty(), qPrintable(when + u", the dial: "_s + onDial));

    // What the window flushes to the screen, where no other control lies over
    // the dial. The offscreen platform keeps its backing store in logical
    // pixels on a high-density screen: nothing there to compare pixel for pixel.
    QRegion shown(form->Image3->geometry());
    for (QWidget *w : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w != form->Image3 && w->isVisible())
            shown -= w->geometry();
    }
    QString screen;
    const auto onScreen = [&] {
        QPaintDevice *store = form->backingStore()->paintDevice();
        if (store->devType() != QInternal::Image) {
            screen = u"the window paints into no picture"_s;
            return false;
        }
        const QImage &shot = *static_cast<QImage *>(store);
        if (shot.devicePixelRatio() != expected.devicePixelRatio())
            return true;
        const QPoint at = form->Image3->pos();
        for (const QRect &r : shown) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QRgb s = shot.pixel(x, y) | 0xff000000;
                    const QRgb p = expected.pixel(x - at.x(), y - at.y());
                    if (s != p) {
                        screen =
                            u"(%1, %2) shows %3, the dial %4"_s.arg(x).arg(y).arg(s, 8, 16).arg(
                                p, 8, 16);
                        return false;
                    }
                }
            }
        }
        return true;
    };
    QTRY_VERIFY2(onScreen(), qPrintable(when + u", the screen: "_s + screen));
}

void TestProblemMarks::ask(const CalcProblem &p) {
    FormProbe f = probe();
    f.quizSession().setProblem({f.ji(), f.fun()}, p);
    QVERIFY(runHands() > 0);
    QCOMPARE((ClockTime{f.ji(), f.fun()}), calcHandsTime(p));
}

void TestProblemMarks::answerRightAndGoOn(const CalcProblem &p) {
    if (p.kind == CalcKind::Span) {
        // 「100分」 is as right as 1時間40分.
        press(QString::number(p.minutes));
        QTest::mouseClick(form->SpanMinutesKey, Qt::LeftButton);
    } else {
        const ClockTime end = calcAnswerTime(p);
        press(QString::number(end.ji) + u'時' +
              (end.fun == 0 ? QString() : QString::number(end.fun) + u'分'));
    }
    QVERIFY(form->Image5->isVisible());
    timer().tick();
}

void TestProblemMarks::marksGoOnAndComeOffWhereTheyLie_data() {
    QTest::addColumn<CalcProblem>("problem");
    // The sector as the dial's angles give it: from the start's minute, six
    // degrees a minute of the span's part of an hour.
    QTest::addColumn<ElapsedSector>("sector");
    QTest::newRow("a span under half the dial")
        << CalcProblem{CalcKind::Span, {9, 40}, 25} << ElapsedSector{240, 150};
    QTest::newRow("a span across the hour, past half the dial")
        << CalcProblem{CalcKind::Span, {1, 15}, 95} << ElapsedSector{90, 210};
    QTest::newRow("a span nearly round the dial")
        << CalcProblem{CalcKind::Span, {2, 50}, 55} << ElapsedSector{300, 330};
    QTest::newRow("a span of whole hours: the marker alone")
        << CalcProblem{CalcKind::Span, {7, 30}, 120} << ElapsedSector{};
    QTest::newRow("a time after: the marker under the hands")
        << CalcProblem{CalcKind::After, {3, 20}, 40} << ElapsedSector{};
    QTest::newRow("a time before, from the hour")
        << CalcProblem{CalcKind::Before, {10, 0}, 30} << ElapsedSector{};
}

void TestProblemMarks::marksGoOnAndComeOffWhereTheyLie() {
    QFETCH(CalcProblem, problem);
    QFETCH(ElapsedSector, sector);
    const QImage face = layer().copy();
    ask(problem);
    expectDial(u"with the marks on"_s, face, sector, problem.from);
    answerRightAndGoOn(problem);
    expectDial(u"with the problem put away"_s, face, {}, std::nullopt);
    // The run's score, on the bare face.
    timer().tick();
    expectDial(u"with the score"_s, face, {}, std::nullopt);
}

void TestProblemMarks::aNewProblemsMarksReplaceTheLast() {
    form->Edit1->setText(u"3"_s);
    const QImage face = layer().copy();
    // Wide and narrow shades either way round each other: the second problem
    // is set while the first's marks are still on.
    const CalcProblem first{CalcKind::Span, {4, 5}, 50};
    const CalcProblem second{CalcKind::Span, {6, 35}, 70};
    ask(first);
    expectDial(u"the first problem"_s, face, {30, 300}, first.from);
    ask(second);
    expectDial(u"the second over the first"_s, face, {210, 60}, second.from);
    answerRightAndGoOn(second);
    expectDial(u"the second put away"_s, face, {}, std::nullopt);
}

void TestProblemMarks::aFreshFaceTakesTheMarksAgain() {
    // The face without the hour numerals, then with them again, as it stands.
    form->CheckBox2->setChecked(false);
    const QImage plainFace = layer().copy();
    form->CheckBox2->setChecked(true);
    const QImage face = layer().copy();
    QVERIFY(!difference(face, plainFace).isEmpty());
    const CalcProblem p{CalcKind::Span, {8, 0}, 55};
    ask(p);
    expectDial(u"on the face"_s, face, {0, 330}, p.from);
    // An option of the dial paints the face afresh with the marks still on.
    form->CheckBox2->setChecked(false);
    expectDial(u"on the face painted afresh"_s, plainFace, {0, 330}, p.from);
    answerRightAndGoOn(p);
    expectDial(u"put away from that face"_s, plainFace, {}, std::nullopt);
}

void TestProblemMarks::leavingTheQuizTakesThemOff() {
    const QImage face = layer().copy();
    const CalcProblem p{CalcKind::Span, {1, 15}, 95};
    ask(p);
    expectDial(u"in the quiz"_s, face, {90, 210}, p.from);
    // The time mode, the problem still open.
    form->RadioGroup3->setItemIndex(0);
    expectDial(u"in the time mode"_s, face, {}, std::nullopt);
    // Back in the quiz, a problem on the same face.
    form->RadioGroup3->setItemIndex(2);
    const CalcProblem next{CalcKind::Span, {9, 40}, 25};
    ask(next);
    expectDial(u"in the quiz again"_s, face, {240, 150}, next.from);
    answerRightAndGoOn(next);
    expectDial(u"that problem put away"_s, face, {}, std::nullopt);
}

QTEST_MAIN(TestProblemMarks)
#include "tst_problem_marks.moc"
