// SPDX-License-Identifier: GPL-3.0-or-later
// The start-time marker and the quiz: the quiz dial shows only the live hands,
// and the marker comes back, at the start time, when the quiz mode is left.
#include "modal.h"
#include "window_fixture.h"

#include "clock/geometry.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kPaleRed(255, 204, 204);  // the minute marker of the red minute hand
const QColor kPaleBlue(204, 204, 255); // the hour marker of the blue hour hand

QColor pixel(Picture *p, TPoint at) {
    return p->image().pixelColor(at.x, at.y);
}

} // namespace

class TestQuizMarker : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { stopWindow(); }
    void quizDialShowsNoMarker();
    void markerComesBackAtTheStartTime_data();
    void markerComesBackAtTheStartTime();
    void freshDialLayerInTheQuizDropsTheMarker();

private:
    TPoint centre() { return {probe().size() / 2, probe().size() / 2}; }
    TPoint onMinuteHand(int fun) {
        return PolarPoint(centre(), probe().size() * 30 / 100, fun * 6);
    }
    TPoint onHourHand(int ji, int fun) {
        return PolarPoint(centre(), probe().size() * 20 / 100, hourHandAngle(ji, fun));
    }
    void setTime(int ji, int fun) {
        probe().ji() = ji;
        probe().fun() = fun;
        probe().CreateClock();
    }
};

void TestQuizMarker::init() {
    startWindow();
    form->RadioGroup3->setItemIndex(1);
    setTime(10, 0);
    QTest::mouseClick(form->Panel6, Qt::LeftButton);
    // One counted move of the minute hand, five minutes on, uncovers the marker.
    const QPoint tip(probe().fux(), probe().fuy());
    const TPoint to = onMinuteHand(5);
    QTest::mousePress(form->Image3, Qt::LeftButton, {}, tip);
    QTest::mouseMove(form->Image3, QPoint(to.x, to.y));
    QTest::mouseRelease(form->Image3, Qt::LeftButton, {}, QPoint(to.x, to.y));
    QCOMPARE(probe().fun(), 5);
    QCOMPARE(probe().elapsed().minutes(), 5);
    QCOMPARE(pixel(form->Image3, onMinuteHand(0)), kPaleRed);
}

void TestQuizMarker::quizDialShowsNoMarker() {
    form->RadioGroup3->setItemIndex(2);
    // Neither on the screen nor in the layer the quiz's hands are drawn over.
    QCOMPARE(pixel(form->Image3, onMinuteHand(0)), kWhite);
    QCOMPARE(pixel(form->Image1, onMinuteHand(0)), kWhite);
    QCOMPARE(pixel(form->Image3, onMinuteHand(5)), QColor(255, 0, 0));
    // The quiz's hands leave no marker behind either.
    setTime(3, 30);
    QCOMPARE(pixel(form->Image3, onMinuteHand(0)), kWhite);
    QCOMPARE(pixel(form->Image3, onHourHand(10, 0)), kWhite);
    // The start time is still set, with its count.
    QVERIFY(FormProbe(*form).elapsed().isSet());
    QCOMPARE(probe().elapsed().minutes(), 5);
}

void TestQuizMarker::markerComesBackAtTheStartTime_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("back to the elapsed time") << 1;
    QTest::newRow("on to the time of day") << 0;
}

void TestQuizMarker::markerComesBackAtTheStartTime() {
    QFETCH(int, mode);
    form->RadioGroup3->setItemIndex(2);
    // The quiz has moved the hands far from the start time.
    setTime(3, 30);
    form->RadioGroup3->setItemIndex(mode);
    // At 10:00 where the start time was set, not where the hands now stand.
    QCOMPARE(pixel(form->Image3, onMinuteHand(0)), kPaleRed);
    QCOMPARE(pixel(form->Image3, onHourHand(10, 0)), kPaleBlue);
    QCOMPARE(pixel(form->Image1, onMinuteHand(30)), kWhite);
    QCOMPARE(pixel(form->Image3, onMinuteHand(30)), QColor(255, 0, 0));
    QVERIFY(FormProbe(*form).elapsed().isSet());
    QCOMPARE(probe().elapsed().minutes(), 5);
}

void TestQuizMarker::freshDialLayerInTheQuizDropsTheMarker() {
    form->RadioGroup3->setItemIndex(2);
    chooseNextColour(QColor(0, 160, 0));
    form->Button3->click();
    form->RadioGroup3->setItemIndex(1);
    // As a colour change drops the marker in every other mode.
    QCOMPARE(pixel(form->Image1, onMinuteHand(0)), kWhite);
    QCOMPARE(pixel(form->Image3, onMinuteHand(0)), kWhite);
    QVERIFY(FormProbe(*form).elapsed().isSet());
}

QTEST_MAIN(TestQuizMarker)
#include "tst_quiz_marker.moc"
