// SPDX-License-Identifier: GPL-3.0-or-later
// A child's finger on a touch screen: it takes hold of a hand anywhere along
// its shaft, within a finger's width, but not at the centre, and turns it from
// where it stood; the mouse keeps its 10 pixels.
#include "window_fixture.h"

#include "clock/geometry.h"
#include "manipulation/hand_drag.h"
#include "platform/picture.h"

#include <QPointingDevice>
#include <QTest>
#include <QtMath>

#include <cmath>

Q_DECLARE_METATYPE(FingerHold)

class TestTouch : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() {
        finger = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    }
    void cleanup() { stopWindow(); }
    void fingerHoldRule_data();
    void fingerHoldRule();
    void fingerDragMovesTheMinuteHand();
    void reachOfFingerAndMouse_data();
    void reachOfFingerAndMouse();
    void fingerOffTheHandsSlidesTheDial();
    void aHandTurnsWithTheFingerFromWhereItStood_data();
    void aHandTurnsWithTheFingerFromWhereItStood();
    void theCentreTakesNoHand_data();
    void theCentreTakesNoHand();

private:
    QPointingDevice *finger = nullptr;
    TPoint centre() { return {probe().size() / 2, probe().size() / 2}; }
    // Points on the dial as it stood at the press: the finger stays where it is
    // on the screen while the dial slides under it.
    QPoint pressedDialAt;
    QPoint onScreen(QPoint p) { return p + pressedDialAt; }
    void touchPress(QPoint p) {
        pressedDialAt = form->Image3->pos();
        QTest::touchEvent(form.get(), finger).press(0, onScreen(p), form.get());
    }
    void touchMove(QPoint p) {
        QTest::touchEvent(form.get(), finger).move(0, onScreen(p), form.get());
    }
    void touchRelease(QPoint p) {
        QTest::touchEvent(form.get(), finger).release(0, onScreen(p), form.get());
    }
    void setTime(int ji, int fun) {
        FormProbe f = probe();
        f.ji() = ji;
        f.fun() = fun;
        f.CreateClock();
    }
    QTime shown() { return QTime(probe().ji(), probe().fun()); }
    // The point `radius` out at clock angle `angle`, moved `beside` pixels
    // across that line, clockwise for a positive count.
    QPoint besideLine(int radius, int angle, int beside) {
        const TPoint on = PolarPoint(centre(), radius, angle);
        const double a = qDegreesToRadians(double(angle));
        return {on.x + qRound(beside * std::cos(a)), on.y + qRound(beside * std::sin(a))};
    }
};

void TestTouch::fingerHoldRule_data() {
    // A dial centred at (500, 500): the hour hand up to (500, 300), the minute
    // hand right to (800, 500); a reach of 43, as on a dial 1080 high.
    QTest::addColumn<TPoint>("at");
    QTest::addColumn<FingerHold>("holds");
    QTest::newRow("on the minute hand's tip") << TPoint{800, 500} << FingerHold::Minute;
    QTest::newRow("beside the minute shaft") << TPoint{650, 530} << FingerHold::Minute;
    QTest::newRow("just past the minute tip") << TPoint{830, 510} << FingerHold::Minute;
    QTest::newRow("42 from the shaft is in reach") << TPoint{650, 542} << FingerHold::Minute;
    QTest::newRow("43 from the shaft is out of reach") << TPoint{650, 543} << FingerHold::None;
    QTest::newRow("on the hour shaft") << TPoint{520, 400} << FingerHold::Hour;
    QTest::newRow("both in reach, the hour shaft nearer") << TPoint{515, 470} << FingerHold::Hour;
    QTest::newRow("both as near: the minute hand on top") << TPoint{530, 470} << FingerHold::Minute;
    QTest::newRow("past the hour tip, out of reach") << TPoint{500, 250} << FingerHold::None;
    QTest::newRow("below the centre, where only tails lie") << TPoint{500, 560} << FingerHold::None;
}

void TestTouch::fingerHoldRule() {
    QFETCH(TPoint, at);
    QFETCH(FingerHold, holds);
    QCOMPARE(fingerHold(at, {500, 500}, {500, 300}, {800, 500}, fingerReach(1080)), holds);
}

void TestTouch::fingerDragMovesTheMinuteHand() {
    startWindow();
    FormProbe f = probe();
    QCOMPARE(f.fun(), 8);
    // Half-way along the minute hand, far from its tip.
    const TPoint onShaft = PolarPoint(centre(), f.size() / 5, minuteHandAngle(8));
    const TPoint threeOClock = PolarPoint(centre(), f.size() / 3, 90);
    touchPress({onShaft.x, onShaft.y});
    QVERIFY(f.dialPointer().minuteHeld());
    QVERIFY(!f.dialPointer().hourHeld());
    touchMove({threeOClock.x, threeOClock.y});
    touchRelease({threeOClock.x, threeOClock.y});
    QCOMPARE(f.fun(), 15);
    QCOMPARE(f.ji(), 10);
    QCOMPARE(form->Image3->image().pixelColor(threeOClock.x, threeOClock.y), QColor(255, 0, 0));
    QVERIFY(!f.dialPointer().minuteHeld());
}

void TestTouch::reachOfFingerAndMouse_data() {
    QTest::addColumn<bool>("byFinger");
    QTest::addColumn<int>("beside"); // pixels beside the minute tip, across the hand
    QTest::addColumn<bool>("holds");
    QTest::newRow("mouse 9 px beside the tip") << false << 9 << true;
    QTest::newRow("mouse 15 px beside the tip") << false << 15 << false;
    QTest::newRow("finger 15 px beside the tip") << true << 15 << true;
    QTest::newRow("finger just within a finger's reach") << true << 1080 / 25 - 1 << true;
    QTest::newRow("finger beyond a finger's reach") << true << 1080 / 25 + 2 << false;
}

void TestTouch::reachOfFingerAndMouse() {
    QFETCH(bool, byFinger);
    QFETCH(int, beside);
    QFETCH(bool, holds);
    startWindow();
    FormProbe f = probe();
    // At 10:15 the minute tip points right: straight down is across the hand.
    f.ji() = 10;
    f.fun() = 15;
    f.CreateClock();
    const QPoint at(f.fux(), f.fuy() + beside);
    if (byFinger)
        touchPress(at);
    else
        QTest::mousePress(form->Image3, Qt::LeftButton, {}, at);
    QCOMPARE(f.dialPointer().minuteHeld(), holds);
    QCOMPARE(f.md() == 1, !holds);
}

void TestTouch::fingerOffTheHandsSlidesTheDial() {
    startWindow();
    FormProbe f = probe();
    const int left = form->Image3->x();
    const QPoint from(f.size() / 2, f.size() * 9 / 10);
    touchPress(from);
    QVERIFY(!f.dialPointer().hourHeld() && !f.dialPointer().minuteHeld());
    touchMove(from + QPoint(60, 0));
    touchRelease(from + QPoint(60, 0));
    QCOMPARE(form->Image3->x(), left + 60);
    QCOMPARE(f.fun(), 8);
}

void TestTouch::aHandTurnsWithTheFingerFromWhereItStood_data() {
    QTest::addColumn<bool>("hourHand");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<int>("beside"); // pixels across the hand, clockwise for a positive count
    QTest::addColumn<int>("turn");   // degrees the finger then turns about the centre
    QTest::addColumn<QTime>("to");
    QTest::newRow("on the minute shaft") << false << QTime(10, 15) << 0 << 30 << QTime(10, 20);
    // Taken by its shaft, the hand once turned to the finger at the first move: 15 became 21.
    QTest::newRow("30 px beside the minute shaft, ahead of it")
        << false << QTime(10, 15) << 30 << 30 << QTime(10, 20);
    QTest::newRow("30 px beside the minute shaft, behind it")
        << false << QTime(10, 15) << -30 << -30 << QTime(10, 10);
    // The finger left of 12 and the hand right of it: their angles lie either
    // side of a full turn.
    QTest::newRow("beside the minute hand at 12, on across 12")
        << false << QTime(10, 0) << -30 << 12 << QTime(10, 2);
    QTest::newRow("ahead of the minute hand before 12, back")
        << false << QTime(10, 59) << 30 << -12 << QTime(10, 57);
    QTest::newRow("on the hour shaft") << true << QTime(10, 15) << 0 << 30 << QTime(11, 15);
    QTest::newRow("30 px beside the hour shaft")
        << true << QTime(10, 15) << 30 << -30 << QTime(9, 15);
    QTest::newRow("beside the hour hand at 12, on across 12")
        << true << QTime(12, 10) << -30 << 30 << QTime(1, 10);
}

void TestTouch::aHandTurnsWithTheFingerFromWhereItStood() {
    QFETCH(bool, hourHand);
    QFETCH(QTime, from);
    QFETCH(int, beside);
    QFETCH(int, turn);
    QFETCH(QTime, to);
    startWindow();
    FormProbe f = probe();
    setTime(from.hour(), from.minute());
    const int handAngle = hourHand ? hourHandAngle(f.ji(), f.fun()) : minuteHandAngle(f.fun());
    // Half-way out along the hand, far from its tip.
    const int radius = f.size() / 5;
    const QPoint pressed = besideLine(radius, handAngle, beside);
    touchPress(pressed);
    QCOMPARE(f.dialPointer().hourHeld(), hourHand);
    QCOMPARE(f.dialPointer().minuteHeld(), !hourHand);
    // The first moves, a pixel each way, leave the hand where it stood.
    for (const QPoint step : {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)}) {
        touchMove(pressed + step);
        f.drawPendingClock();
        QCOMPARE(shown(), from);
    }
    const QPoint turned = besideLine(radius, handAngle + turn, beside);
    touchMove(turned);
    touchRelease(turned);
    QCOMPARE(shown(), to);
    // Drawn where the time puts it, not under the finger.
    const TPoint centre{f.size() / 2, f.size() / 2};
    const DialMeasures m = dialMeasures(f.size());
    const TPoint tip = hourHand ? PolarPoint(centre, m.hourTip, hourHandAngle(f.ji(), f.fun()))
                                : PolarPoint(centre, m.minuteTip, minuteHandAngle(f.fun()));
    QCOMPARE(hourHand ? QPoint(f.jix(), f.jiy()) : QPoint(f.fux(), f.fuy()), QPoint(tip.x, tip.y));
}

void TestTouch::theCentreTakesNoHand_data() {
    QTest::addColumn<int>("out"); // pixels from the centre along the minute hand
    QTest::addColumn<bool>("holds");
    // A finger's reach from the centre, on a dial 1080 high.
    const int disc = 1080 / 25;
    // The hour hand's shaft and the minute hand's both lie in a finger's reach
    // there; the move of a few pixels once turned 15 minutes into 50.
    QTest::newRow("on the centre") << 0 << false;
    QTest::newRow("on the minute shaft, just inside the centre") << disc - 1 << false;
    QTest::newRow("on the minute shaft, just outside the centre") << disc << true;
}

void TestTouch::theCentreTakesNoHand() {
    QFETCH(int, out);
    QFETCH(bool, holds);
    startWindow();
    FormProbe f = probe();
    setTime(10, 15);
    const TPoint c = centre();
    const QPoint pressed(c.x + out, c.y);
    touchPress(pressed);
    QCOMPARE(f.dialPointer().minuteHeld(), holds);
    QVERIFY(!f.dialPointer().hourHeld());
    if (holds)
        return;
    const int left = form->Image3->x();
    // A press away from the hands: the dial slides under the finger.
    for (const QPoint step : {QPoint(-4, 4), QPoint(-4, 8), QPoint(-8, 8)}) {
        touchMove(pressed + step);
        QCOMPARE(shown(), QTime(10, 15));
    }
    touchRelease(pressed + QPoint(-8, 8));
    QCOMPARE(form->Image3->x(), left - 8);
    QCOMPARE(shown(), QTime(10, 15));
}

QTEST_MAIN(TestTouch)
#include "tst_touch.moc"
