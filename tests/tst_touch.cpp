// SPDX-License-Identifier: GPL-3.0-or-later
// A child's finger on a touch screen: it takes hold of a hand anywhere along
// its shaft, within a finger's width, while the mouse keeps its 10 pixels.
#include "window_fixture.h"

#include "clock/geometry.h"
#include "manipulation/hand_drag.h"
#include "platform/picture.h"

#include <QPointingDevice>
#include <QTest>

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
    QVERIFY(f.mofu());
    QVERIFY(!f.moji());
    touchMove({threeOClock.x, threeOClock.y});
    touchRelease({threeOClock.x, threeOClock.y});
    QCOMPARE(f.fun(), 15);
    QCOMPARE(f.ji(), 10);
    QCOMPARE(form->Image3->image().pixelColor(threeOClock.x, threeOClock.y), QColor(255, 0, 0));
    QVERIFY(!f.mofu());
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
    QCOMPARE(f.mofu(), holds);
    QCOMPARE(f.md() == 1, !holds);
}

void TestTouch::fingerOffTheHandsSlidesTheDial() {
    startWindow();
    FormProbe f = probe();
    const int left = form->Image3->x();
    const QPoint from(f.size() / 2, f.size() * 9 / 10);
    touchPress(from);
    QVERIFY(!f.moji() && !f.mofu());
    touchMove(from + QPoint(60, 0));
    touchRelease(from + QPoint(60, 0));
    QCOMPARE(form->Image3->x(), left + 60);
    QCOMPARE(f.fun(), 8);
}

QTEST_MAIN(TestTouch)
#include "tst_touch.moc"
