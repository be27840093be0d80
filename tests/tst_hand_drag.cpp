// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging the hands and sliding the dial, driven through the window system so
// that Qt's pointer grab decides where the moves go. Runs on a 1920 x 1080, a
// 1366 x 768 and a 768 x 1024 screen (the dial wider than the screen).
#define QTEST_QPA_MOUSE_HANDLING

#include "window_fixture.h"

#include "clock/geometry.h"
#include "manipulation/hand_drag.h"
#include "platform/cursor.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/screen.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

TPoint centreOf(FormProbe &f) {
    return {f.size() / 2, f.size() / 2};
}

// A point on the dial at a clock angle; 360 is the pixel column just left of
// straight up, where the pointer angle reads 360 rather than 0.
QPoint dialPoint(FormProbe &f, int angle) {
    const TPoint c = centreOf(f);
    const int radius = f.size() * 35 / 100;
    if (angle == 360)
        return {c.x - 1, c.y - radius};
    const TPoint p = PolarPoint(c, radius, angle);
    return {p.x, p.y};
}

// Delivers a move of the held pointer straight to the dial, without running
// the event loop, as a move waiting in the queue behind others is handled.
void sendMove(Picture *dial, QPoint at, bool post = false) {
    const QPointF local(at);
    const QPointF global(dial->mapToGlobal(at));
    if (post) {
        QCoreApplication::postEvent(dial,
                                    new QMouseEvent(QEvent::MouseMove, local, global, Qt::NoButton,
                                                    Qt::LeftButton, Qt::NoModifier));
        return;
    }
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(dial, &move);
}

} // namespace

class TestHandDrag : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void grabIsStrict_data();
    void grabIsStrict();
    void bothTipsInReachMoveOnlyTheHour();
    void hourDrag_data();
    void hourDrag();
    void minuteDrag_data();
    void minuteDrag();
    void aMoveIsDrawnWithTheNextFrame();
    void aBurstOfMovesKeepsEveryStep_data();
    void aBurstOfMovesKeepsEveryStep();
    void hourJumpsGoTheShorterWay();
    void unchangedValueNeitherRedrawsNorRecords_data();
    void unchangedValueNeitherRedrawsNorRecords();
    void stepsCountOnlyWhileAStartTimeIsSet_data();
    void stepsCountOnlyWhileAStartTimeIsSet();

    void dialSlides_data();
    void dialSlides();
    void dialWiderThanTheScreenEndsFlushRight();
    void fixedDialDoesNotSlide();
    void startButtonFollowsTheDial_data();
    void startButtonFollowsTheDial();

    void heldHandNeverOpensTheBar_data();
    void heldHandNeverOpensTheBar();
    void barBoundsOnTheDial_data();
    void barBoundsOnTheDial();

    void everyButtonStartsTheSameDrag_data();
    void everyButtonStartsTheSameDrag();
    void dragEndsWithTheLastButtonAfterQtLosesItsGrab_data();
    void dragEndsWithTheLastButtonAfterQtLosesItsGrab();

private:
    // Sets the time and redraws, so that the tips are where the hands are.
    void setTime(int ji, int fun);
    void pressOn(QPoint dial, Qt::MouseButton button = Qt::LeftButton);
    void moveTo(QPoint dial);
    void release(QPoint dial, Qt::MouseButton button = Qt::LeftButton);
    // A dial point away from both tips at 10:08 and from the other controls.
    QPoint awayFromTips() const;
    void showBar();

    QPoint origin_; // the dial's top-left corner in the window at the last press
};

void TestHandDrag::init() {
    startWindow();
    origin_ = form->Image3->pos();
    // Between the bar's two bounds a move starts nothing; it makes sure that the
    // first move of a test is a change of position, which Qt always delivers.
    QTest::mouseMove(form.get(), {form->Image3->x() + 200, 50});
}

void TestHandDrag::cleanup() {
    stopWindow();
}

void TestHandDrag::setTime(int ji, int fun) {
    FormProbe f(*form);
    f.ji() = ji;
    f.fun() = fun;
    f.CreateClock();
}

// Points are given in dial coordinates as they stand at the press, so a dial
// that slides under the pointer does not shift the targets.
void TestHandDrag::pressOn(QPoint dial, Qt::MouseButton button) {
    origin_ = form->Image3->pos();
    QTest::mousePress(form.get(), button, {}, origin_ + dial);
}

void TestHandDrag::moveTo(QPoint dial) {
    QTest::mouseMove(form.get(), origin_ + dial);
}

void TestHandDrag::release(QPoint dial, Qt::MouseButton button) {
    QTest::mouseRelease(form.get(), button, {}, origin_ + dial);
}

QPoint TestHandDrag::awayFromTips() const {
    FormProbe f(*form);
    return {f.size() / 2, f.size() - f.size() / 20};
}

void TestHandDrag::showBar() {
    FormProbe f(*form);
    moveTo({f.size() / 2, 3});
    while (f.barTimer()->tick()) {
    }
    QCOMPARE(form->Panel1->y(), 1);
}

void TestHandDrag::grabIsStrict_data() {
    QTest::addColumn<bool>("minuteHand");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("held");

    QTest::newRow("hour tip itself") << false << QPoint(0, 0) << true;
    QTest::newRow("hour, 9 px right") << false << QPoint(9, 0) << true;
    QTest::newRow("hour, 9 px up and left") << false << QPoint(-9, -9) << true;
    QTest::newRow("hour, 10 px right") << false << QPoint(10, 0) << false;
    QTest::newRow("hour, 10 px down") << false << QPoint(0, 10) << false;
    QTest::newRow("minute, 9 px down") << true << QPoint(0, 9) << true;
    QTest::newRow("minute, 10 px left") << true << QPoint(-10, 0) << false;
    QTest::newRow("minute, 10 px up") << true << QPoint(0, -10) << false;
}

void TestHandDrag::grabIsStrict() {
    QFETCH(bool, minuteHand);
    QFETCH(QPoint, offset);
    QFETCH(bool, held);
    FormProbe f(*form);
    const QPoint tip = minuteHand ? QPoint(f.fux(), f.fuy()) : QPoint(f.jix(), f.jiy());

    pressOn(tip + offset);
    QCOMPARE(minuteHand ? f.dialPointer().minuteHeld() : f.dialPointer().hourHeld(), held);
    QCOMPARE(minuteHand ? f.dialPointer().hourHeld() : f.dialPointer().minuteHeld(), false);
    // A press that takes no hand takes the dial.
    QCOMPARE(f.md(), held ? 0 : 1);

    release(tip + offset);
    QVERIFY(!f.dialPointer().hourHeld());
    QVERIFY(!f.dialPointer().minuteHeld());
    QCOMPARE(f.md(), 0);
}

void TestHandDrag::bothTipsInReachMoveOnlyTheHour() {
    // The real tips never come this close; a fixture puts them side by side.
    FormProbe f(*form);
    setTime(3, 15);
    const QPoint tip(f.jix(), f.jiy());
    f.fux() = tip.x() + 6;
    f.fuy() = tip.y() + 6;

    pressOn(tip + QPoint(3, 3));
    QVERIFY(f.dialPointer().hourHeld());
    QVERIFY(f.dialPointer().minuteHeld());
    moveTo(dialPoint(f, 150)); // 5 o'clock for the hour hand, minute 25 for the minute hand
    QCOMPARE(f.ji(), 5);
    QCOMPARE(f.fun(), 15);
    QCOMPARE(f.mji(), int(kHourForward));
    release(dialPoint(f, 150));
}

void TestHandDrag::hourDrag_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("newJi");
    QTest::addColumn<int>("code");

    QTest::newRow("fun 40, 4 degrees reads 12") << 10 << 40 << 4 << 12 << int(kHourForward);
    QTest::newRow("fun 40, 355 degrees reads 11") << 10 << 40 << 355 << 11 << int(kHourForward);
    QTest::newRow("fun 40, 360 degrees reads 11") << 10 << 40 << 360 << 11 << int(kHourForward);
    QTest::newRow("12 to 1 wraps forward") << 12 << 0 << 30 << 1 << int(kHourForward);
    QTest::newRow("1 to 12 wraps back") << 1 << 0 << 0 << 12 << int(kHourBack);
    // Issue 16: the shorter way, over 12, is two hours on.
    QTest::newRow("fast 11 to 1 goes on") << 11 << 0 << 30 << 1 << int(kHourForward);
    QTest::newRow("one hour back") << 4 << 0 << 90 << 3 << int(kHourBack);
}

void TestHandDrag::hourDrag() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, angle);
    QFETCH(int, newJi);
    QFETCH(int, code);
    FormProbe f(*form);
    setTime(ji, fun);
    const QPoint to = dialPoint(f, angle);
    QCOMPARE(PointerAngle(centreOf(f), to.x(), to.y()), angle);

    pressOn({f.jix(), f.jiy()});
    moveTo(to);
    QCOMPARE(f.ji(), newJi);
    QCOMPARE(f.fun(), fun);
    QCOMPARE(f.mji(), code);
    // Let go, the clock on the screen shows the new hour: the hour tip stands
    // where the new hour puts it.
    release(to);
    const TPoint tip =
        PolarPoint(centreOf(f), dialMeasures(f.size()).hourTip, hourHandAngle(newJi, fun));
    QCOMPARE(QPoint(f.jix(), f.jiy()), QPoint(tip.x, tip.y));
}

void TestHandDrag::minuteDrag_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("newJi");
    QTest::addColumn<int>("newFun");
    QTest::addColumn<int>("code");

    QTest::newRow("357 degrees reads 0, ten minutes on")
        << 4 << 50 << 357 << 5 << 0 << int(kMinuteForward);
    QTest::newRow("360 degrees reads 0, ten minutes on")
        << 4 << 50 << 360 << 5 << 0 << int(kMinuteForward);
    QTest::newRow("59 to 0 at 12 o'clock makes 1")
        << 12 << 59 << 0 << 1 << 0 << int(kMinuteForward);
    QTest::newRow("0 to 59 at 1 o'clock makes 12") << 1 << 0 << 354 << 12 << 59 << int(kMinuteBack);
    // Issue 16: a jump across 12 o'clock carries as a one-minute step does.
    QTest::newRow("fast 58 to 1 carries on") << 7 << 58 << 6 << 8 << 1 << int(kMinuteForward);
    QTest::newRow("fast 11:58 to 12:01 carries to 12")
        << 11 << 58 << 6 << 12 << 1 << int(kMinuteForward);
    QTest::newRow("fast 1 to 58 carries back") << 7 << 1 << 348 << 6 << 58 << int(kMinuteBack);
    QTest::newRow("one minute forward") << 10 << 8 << 54 << 10 << 9 << int(kMinuteForward);
}

void TestHandDrag::minuteDrag() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, angle);
    QFETCH(int, newJi);
    QFETCH(int, newFun);
    QFETCH(int, code);
    FormProbe f(*form);
    setTime(ji, fun);
    const QPoint to = dialPoint(f, angle);
    QCOMPARE(PointerAngle(centreOf(f), to.x(), to.y()), angle);

    pressOn({f.fux(), f.fuy()});
    QVERIFY(f.dialPointer().minuteHeld());
    moveTo(to);
    QCOMPARE(f.fun(), newFun);
    QCOMPARE(f.ji(), newJi);
    QCOMPARE(f.mji(), code);
    release(to);
    const TPoint tip =
        PolarPoint(centreOf(f), dialMeasures(f.size()).minuteTip, minuteHandAngle(newFun));
    QCOMPARE(QPoint(f.fux(), f.fuy()), QPoint(tip.x, tip.y));
}

void TestHandDrag::aMoveIsDrawnWithTheNextFrame() {
    FormProbe f(*form);
    setTime(10, 8);
    const QImage shown = form->Image3->image().copy();
    const TPoint oldTip{f.fux(), f.fuy()};
    pressOn({f.fux(), f.fuy()});
    sendMove(form->Image3, dialPoint(f, 54));
    // The hand has moved, but the screen still shows the clock of the last
    // drawing, and its tips are the ones a press is judged by.
    QCOMPARE(f.fun(), 9);
    QCOMPARE((TPoint{f.fux(), f.fuy()}), oldTip);
    QCOMPARE(form->Image3->image(), shown);
    // With the next frame the new clock and its tips are on the screen.
    const TPoint nine = minuteHandLine(f.size(), 9).tip;
    QTRY_COMPARE((TPoint{f.fux(), f.fuy()}), nine);
    QVERIFY(form->Image3->image() != shown);
    // Letting go draws the last step at once.
    sendMove(form->Image3, dialPoint(f, 60));
    QCOMPARE(f.fun(), 10);
    release(dialPoint(f, 60));
    QCOMPARE((TPoint{f.fux(), f.fuy()}), minuteHandLine(f.size(), 10).tip);
}

void TestHandDrag::aBurstOfMovesKeepsEveryStep_data() {
    QTest::addColumn<int>("degrees"); // each move's turn of the minute hand, signed
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("endJi");
    QTest::addColumn<bool>("halfOfDaySwitched");

    QTest::newRow("twelve turns in 6-degree moves") << 6 << 720 << 10 << true;
    // Issue 16: moves of several minutes each carried no hour and counted one
    // minute a move.
    QTest::newRow("seven turns in 12-degree moves") << 12 << 210 << 5 << true;
    QTest::newRow("seven turns in 36-degree moves") << 36 << 70 << 5 << true;
    QTest::newRow("two turns in 90-degree moves") << 90 << 8 << 12 << true;
    QTest::newRow("seven turns back in 12-degree moves") << -12 << 210 << 3 << false;
    QTest::newRow("seven turns back in 36-degree moves") << -36 << 70 << 3 << false;
    QTest::newRow("eleven turns back in 90-degree moves") << -90 << 44 << 11 << true;
}

void TestHandDrag::aBurstOfMovesKeepsEveryStep() {
    // The turns are queued as one burst, as a fast spin queues them: every move
    // counts, the hour carries at each 12 o'clock whatever a move skipped, the
    // elapsed count is the minutes the hands went, and 午前・午後 switches
    // each time the hour hand passes 12.
    QFETCH(int, degrees);
    QFETCH(int, moves);
    FormProbe f(*form);
    setTime(10, 8);
    const bool afternoon = f.afternoon();
    f.setStartTime(true); // a start time, so that the counter counts each move
    pressOn({f.fux(), f.fuy()});
    QVERIFY(f.dialPointer().minuteHeld());
    for (int move = 1; move <= moves; ++move)
        sendMove(form->Image3, dialPoint(f, ((48 + degrees * move) % 360 + 360) % 360), true);
    QCoreApplication::sendPostedEvents(form->Image3, QEvent::MouseMove);
    QCOMPARE(f.fun(), 8);
    QTEST(f.ji(), "endJi");
    QCOMPARE(f.elapsed().minutes(), degrees / 6 * moves);
    QCOMPARE(f.mji(), int(degrees > 0 ? kMinuteForward : kMinuteBack));
    QTEST(f.afternoon() != afternoon, "halfOfDaySwitched");
    release(dialPoint(f, 48));
    QCOMPARE((TPoint{f.fux(), f.fuy()}), minuteHandLine(f.size(), 8).tip);
}

void TestHandDrag::hourJumpsGoTheShorterWay() {
    // Issue 16: the hour hand dragged 11 -> 1 -> 5 -> 9 -> 3 in four moves goes
    // two, four, four and six hours on (half the dial counts forward): sixteen
    // hours, counted as such, passing 12 twice.
    FormProbe f(*form);
    setTime(11, 0);
    const bool afternoon = f.afternoon();
    f.setStartTime(true);
    pressOn({f.jix(), f.jiy()});
    QVERIFY(f.dialPointer().hourHeld());
    for (const int hour : {1, 5, 9, 3})
        sendMove(form->Image3, dialPoint(f, hour * 30), true);
    QCoreApplication::sendPostedEvents(form->Image3, QEvent::MouseMove);
    QCOMPARE(f.ji(), 3);
    QCOMPARE(f.elapsed().minutes(), 16 * 60);
    QCOMPARE(f.afternoon(), afternoon);
    release(dialPoint(f, 90));
}

void TestHandDrag::unchangedValueNeitherRedrawsNorRecords_data() {
    QTest::addColumn<bool>("minuteHand");
    QTest::newRow("hour hand") << false;
    QTest::newRow("minute hand") << true;
}

void TestHandDrag::unchangedValueNeitherRedrawsNorRecords() {
    QFETCH(bool, minuteHand);
    FormProbe f(*form);
    setTime(10, 8);
    pressOn(minuteHand ? QPoint(f.fux(), f.fuy()) : QPoint(f.jix(), f.jiy()));
    // Every redraw records the tips again, so stale tips show that none ran.
    f.mji() = 77;
    f.jix() = f.fux() = -1000;
    const int hold = minuteHand ? 50 : 305; // still minute 8, still hour 10
    moveTo(dialPoint(f, hold));
    QCOMPARE(f.ji(), 10);
    QCOMPARE(f.fun(), 8);
    QCOMPARE(f.mji(), 77);
    QCOMPARE(f.jix(), -1000);
    QCOMPARE(f.fux(), -1000);
    release(dialPoint(f, hold));
}

void TestHandDrag::stepsCountOnlyWhileAStartTimeIsSet_data() {
    QTest::addColumn<bool>("minuteHand");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("counted");

    QTest::newRow("hour step with a start time") << false << 1 << 60;
    QTest::newRow("minute step with a start time") << true << 1 << 1;
    QTest::newRow("hour step without a start time") << false << 0 << 0;
    QTest::newRow("minute step without a start time") << true << 0 << 0;
}

void TestHandDrag::stepsCountOnlyWhileAStartTimeIsSet() {
    QFETCH(bool, minuteHand);
    QFETCH(int, flag);
    FormProbe f(*form);
    setTime(10, 8);
    f.setStartTime(flag == 1);
    pressOn(minuteHand ? QPoint(f.fux(), f.fuy()) : QPoint(f.jix(), f.jiy()));
    const QPoint to = dialPoint(f, minuteHand ? 54 : 334); // minute 9, or hour 11
    moveTo(to);
    QCOMPARE(minuteHand ? f.fun() : f.ji(), minuteHand ? 9 : 11);
    QTEST(f.elapsed().minutes(), "counted");
    release(to);
}

void TestHandDrag::dialSlides_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<QString>("bound");

    QTest::newRow("a small slide follows the pointer") << -30 << "none";
    QTest::newRow("past the left edge stops at 0") << -600 << "left";
    QTest::newRow("past the right edge stops flush") << 600 << "right";
}

void TestHandDrag::dialSlides() {
    QFETCH(int, dx);
    QFETCH(QString, bound);
    FormProbe f(*form);
    const int screenWidth = screenSize().width();
    if (screenWidth < f.size())
        QSKIP("the dial is wider than this screen");
    const int left0 = form->Image3->x();
    const QPoint from = awayFromTips();
    pressOn(from);
    QCOMPARE(f.md(), 1);
    moveTo(from + QPoint(dx, 0));
    const int expected = bound == "left"    ? 0
                         : bound == "right" ? screenWidth - f.size()
                                            : left0 + dx;
    QCOMPARE(form->Image3->x(), expected);
    QCOMPARE(form->Image3->y(), 0);
    release(from + QPoint(dx, 0));
}

void TestHandDrag::dialWiderThanTheScreenEndsFlushRight() {
    FormProbe f(*form);
    const int screenWidth = screenSize().width();
    if (screenWidth >= f.size())
        QSKIP("needs a screen narrower than it is tall");
    const QPoint from = awayFromTips();
    pressOn(from);
    moveTo(from + QPoint(-40, 0));
    QCOMPARE(form->Image3->x(), screenWidth - f.size());
    QVERIFY(form->Image3->x() < 0);
    release(from);
}

void TestHandDrag::fixedDialDoesNotSlide() {
    FormProbe f(*form);
    form->CheckBox3->setChecked(true);
    const int left0 = form->Image3->x();
    const QPoint from = awayFromTips();
    pressOn(from);
    QCOMPARE(f.md(), 1);
    moveTo(from + QPoint(-25, 0));
    QCOMPARE(form->Image3->x(), left0);
    // The top-edge test still runs.
    moveTo({from.x(), 4});
    QVERIFY(f.barTimer()->enabled());
    release({from.x(), 4});
}

void TestHandDrag::startButtonFollowsTheDial_data() {
    QTest::addColumn<int>("corner");
    QTest::newRow("top left") << 0;
    QTest::newRow("top right") << 1;
}

void TestHandDrag::startButtonFollowsTheDial() {
    QFETCH(int, corner);
    form->RadioGroup3->setItemIndex(1); // the mode that shows the start-time button
    form->RadioGroup4->setItemIndex(corner);
    const int top = form->Panel6->y();
    const int left0 = form->Image3->x();
    // Off its place, so that only the slide can put it back.
    form->Panel6->move(form->Image3->x() + 77, top);
    const QPoint from = awayFromTips();
    pressOn(from);
    moveTo(from + QPoint(-13, 0));
    if (screenSize().width() >= FormProbe(*form).size())
        QCOMPARE(form->Image3->x(), left0 - 13);
    const QRect dial = form->Image3->geometry();
    const QRect button = form->Panel6->geometry();
    if (corner == 0)
        QCOMPARE(button.left(), dial.left());
    else
        QCOMPARE(button.right(), dial.right());
    QCOMPARE(button.top(), top);
    release(from);
}

void TestHandDrag::heldHandNeverOpensTheBar_data() {
    QTest::addColumn<bool>("minuteHand");
    QTest::newRow("hour hand held") << false;
    QTest::newRow("minute hand held") << true;
}

void TestHandDrag::heldHandNeverOpensTheBar() {
    QFETCH(bool, minuteHand);
    FormProbe f(*form);
    setTime(10, 8);
    pressOn(minuteHand ? QPoint(f.fux(), f.fuy()) : QPoint(f.jix(), f.jiy()));
    const QPoint top(f.size() / 2 + 40, 2);
    moveTo(top);
    QVERIFY(!f.barTimer()->enabled());
    release(top);
}

void TestHandDrag::barBoundsOnTheDial_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("slides");

    QTest::newRow("hidden, y = 9 brings it down") << false << 9 << true;
    QTest::newRow("hidden, y = 10 does nothing") << false << 10 << false;
    QTest::newRow("shown, y = 100 keeps it shown") << true << 100 << false;
    QTest::newRow("shown, y = 101 sends it up") << true << 101 << true;
}

void TestHandDrag::barBoundsOnTheDial() {
    QFETCH(bool, shown);
    QFETCH(int, y);
    FormProbe f(*form);
    if (shown)
        showBar();
    moveTo({f.size() / 2 + 50, y});
    QTEST(f.barTimer()->enabled(), "slides");
    // The quiz's timer is not the bar's.
    QVERIFY(!form->Timer1->enabled());
    QCOMPARE(f.quizSession().phase(), QuizSession::Phase::Idle);
}

void TestHandDrag::everyButtonStartsTheSameDrag_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestHandDrag::everyButtonStartsTheSameDrag() {
    QFETCH(Qt::MouseButton, button);
    FormProbe f(*form);

    // A hand, dragged off the dial over the readout box, keeps following.
    setTime(10, 8);
    pressOn({f.fux(), f.fuy()}, button);
    QVERIFY(f.dialPointer().minuteHeld());
    const QPoint overBox = form->Panel2->mapTo(form.get(), QPoint(30, 10)) - origin_;
    moveTo(overBox);
    QVERIFY(f.fun() != 8);
    release(overBox, button);
    QVERIFY(!f.dialPointer().minuteHeld());

    // The dial, slid until the pointer is over the readout box, keeps sliding.
    if (screenSize().width() < f.size())
        return; // a dial wider than the screen cannot slide
    const int left0 = form->Image3->x();
    const QPoint from = awayFromTips();
    const QPoint boxInWindow = form->Panel2->geometry().center();
    const QPoint to = boxInWindow - form->Image3->pos();
    pressOn(from, button);
    moveTo(to);
    QCOMPARE(form->Image3->x(), qMax(0, left0 + to.x() - from.x()));
    QCOMPARE(controlCursor(form->Image4), crDefault);
    release(to, button);
    QCOMPARE(f.md(), 0);
}

void TestHandDrag::dragEndsWithTheLastButtonAfterQtLosesItsGrab_data() {
    QTest::addColumn<bool>("minuteHand");
    QTest::newRow("the dial's slide") << false;
    QTest::newRow("the minute hand") << true;
}

// Issue 9: the middle button held on "問題を出す" and the key clicked with the
// left hides the key that holds Qt's pointer grab. While the middle button
// stays down, Qt then delivers presses but drops every release, so a drag
// begun meanwhile never saw its release and followed the pointer with no
// button held.
void TestHandDrag::dragEndsWithTheLastButtonAfterQtLosesItsGrab() {
    QFETCH(bool, minuteHand);
    FormProbe f(*form);
    f.quizSession().setSeedSource([] { return 1u; });
    form->RadioGroup3->setItemIndex(2);
    const QPoint key = form->Button16->mapTo(form.get(), form->Button16->rect().center());
    QTest::mouseMove(form.get(), key);
    QTest::mousePress(form.get(), Qt::MiddleButton, {}, key);
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, key);
    QVERIFY(!form->Button16->isVisible());
    // The problem's hands run to their target first; meanwhile they cannot be held.
    while (f.quizSession().handsRunning() && form->Timer1->tick()) {
    }
    // 10:08 puts the minute hand's tip on the screen, clear of the quiz panel.
    setTime(10, 8);

    const QPoint from = minuteHand ? QPoint(f.fux(), f.fuy()) : awayFromTips();
    moveTo(from);
    pressOn(from);
    QCOMPARE(minuteHand ? f.dialPointer().minuteHeld() : f.md() == 1, true);
    release(from);
    QTest::mouseRelease(form.get(), Qt::MiddleButton, {}, origin_ + from);
    QCOMPARE(f.md(), 0);
    QVERIFY(!f.dialPointer().minuteHeld());

    // With every button up, the pointer only hovers.
    const int left = form->Image3->x();
    const int fun = f.fun();
    moveTo(dialPoint(f, 6 * fun + 90));
    moveTo(dialPoint(f, 6 * fun + 150));
    QCOMPARE(form->Image3->x(), left);
    QCOMPARE(f.fun(), fun);
}

QTEST_MAIN(TestHandDrag)
#include "tst_hand_drag.moc"
