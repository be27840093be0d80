// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bar_layout.h"
#include "app/bar_slide.h"
#include "manipulation/box_zones.h"
#include "manipulation/hand_drag.h"
#include "manipulation/hand_keys.h"

#include <QTest>

#include <limits>

// Checks the arithmetic behind turning the clock hands, placing and resizing the floating boxes,
// and sliding and laying out the bar, by calling plain functions and one small state class with
// numbers, without a window. Most checks are table driven: Qt Test runs the slot ending in _data,
// then calls its partner once per row, which fetches the inputs and compares the results with the
// row's expected columns. Nothing is shared between rows, as each call builds its own values. The
// bar checks need an order of calls: a pointer move starts a slide, then ticks carry it to rest,
// with the caller handing the last top back in each time.
class TestManipulationCore : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by name alone, so renaming one means renaming the other.
    // A private slot declared here runs as a test without being registered anywhere else.
    void hourDragRule_data();
    void hourDragRule();
    void minuteDragRule_data();
    void minuteDragRule();
    void handKeyStep_data();
    void handKeyStep();
    void handKeysAndWhatTheyMove_data();
    void handKeysAndWhatTheyMove();
    void dialClamp_data();
    void dialClamp();
    void startButtonCorner_data();
    void startButtonCorner();

    void hoverZones_data();
    void hoverZones();
    void pressModes_data();
    void pressModes();
    void readoutResizes_data();
    void readoutResizes();
    void quizResizes_data();
    void quizResizes();
    void smallestReadoutBoxHasEveryZone_data();
    void smallestReadoutBoxHasEveryZone();
    void boxesKeepAStripOnTheScreen_data();
    void boxesKeepAStripOnTheScreen();

    void barTriggers_data();
    void barTriggers();
    // Has no table because its three slides, down, up and down again, are run on one bar and each
    // starts where the one before it stopped.
    void barTickCounts();
    void barIgnoresMovesDuringSlide();
    void barTickOutsideSlideKeepsBar_data();
    void barTickOutsideSlideKeepsBar();
    void laterControlsFollowTheDesign_data();
    void laterControlsFollowTheDesign();
};

// The expected hours fit (angle + 15 - fun / 2) / 30 in whole numbers, with 0 read as 12: the hour
// hand stands half a degree further on for each minute, and the 15 rounds to the nearest hour. For
// 355 degrees at minute 40 that is 350 / 30 = 11. The minutes column is the signed turn in whole
// hours, and its sign agrees with the code.
void TestManipulationCore::hourDragRule_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("newJi");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("minutes");

    // 4 + 15 - 20 is -1, and C++ division truncates towards zero, so the hour comes out as 0 and
    // reads 12. A version that wraps the angle to 0..359 first, or rounds down, would give 11
    // here.
    QTest::newRow("fun 40, 4 degrees: negative numerator reads 12")
        << 4 << 10 << 40 << 12 << true << int(kHourForward) << 120;
    QTest::newRow("fun 40, 355 degrees reads 11")
        << 355 << 10 << 40 << 11 << true << int(kHourForward) << 60;
    QTest::newRow("fun 40, 360 degrees reads 11")
        << 360 << 12 << 40 << 11 << true << int(kHourBack) << -60;
    QTest::newRow("fun 0, 360 degrees reads 12")
        << 360 << 11 << 0 << 12 << true << int(kHourForward) << 60;
    // This row and the next pin the rounding edge: 44 + 15 = 59 gives 1, while 45 + 15 = 60 gives
    // 2.
    QTest::newRow("44 degrees rounds down to 1")
        << 44 << 3 << 0 << 1 << true << int(kHourBack) << -120;
    QTest::newRow("45 degrees rounds up to 2")
        << 45 << 3 << 0 << 2 << true << int(kHourBack) << -60;
    QTest::newRow("one hour forward") << 90 << 2 << 0 << 3 << true << int(kHourForward) << 60;
    QTest::newRow("12 to 1 wraps forward") << 30 << 12 << 0 << 1 << true << int(kHourForward) << 60;
    QTest::newRow("1 to 12 wraps back") << 0 << 1 << 0 << 12 << true << int(kHourBack) << -60;
    // Issue 16: the shorter way from 11 to 1 is two hours on, over 12.
    QTest::newRow("fast move 11 to 1 goes two hours on")
        << 30 << 11 << 0 << 1 << true << int(kHourForward) << 120;
    QTest::newRow("fast move 1 to 10 goes three hours back")
        << 300 << 1 << 0 << 10 << true << int(kHourBack) << -180;
    QTest::newRow("five hours back is the shorter way")
        << 150 << 10 << 0 << 5 << true << int(kHourBack) << -300;
    // Six hours on and six hours back are equally long, so the tie needs a fixed answer. This row
    // and the next ask for +360 from either side, which stops the sign from depending on which
    // hour is the larger number.
    QTest::newRow("half the dial, 3 to 9, counts forward")
        << 270 << 3 << 0 << 9 << true << int(kHourForward) << 360;
    QTest::newRow("half the dial, 9 to 3, counts forward too")
        << 90 << 9 << 0 << 3 << true << int(kHourForward) << 360;
    // 305 + 15 - 10 = 310 gives hour 10, which the hand already shows. The code and the minutes
    // must then both be 0.
    QTest::newRow("same hour: unchanged, no code") << 305 << 10 << 20 << 10 << false << 0 << 0;
}

void TestManipulationCore::hourDragRule() {
    QFETCH(int, angle);
    QFETCH(int, ji);
    QFETCH(int, fun);
    const HourDrag r = hourDrag(angle, ji, fun);
    // QTEST looks up the named column in the current row and needs the column's type to equal that
    // of the value passed, which is why the tables store enum values as int.
    QTEST(r.ji, "newJi");
    QTEST(r.changed, "changed");
    QTEST(r.code, "code");
    QTEST(r.minutes, "minutes");
}

// The expected minutes fit (angle + 3) / 6 with 60 read as 0, so each minute covers six degrees
// centred on its mark. The hour is an output as well, because a minute hand that crosses 12 takes
// the hour with it. The crossing is judged by the shorter way round, not by whether the new minute
// is the smaller number.
void TestManipulationCore::minuteDragRule_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("newFun");
    QTest::addColumn<int>("newJi");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("minutes");

    // 357 + 3 = 360 gives 60, which has to wrap to minute 0. At 356 degrees the sum is 359 and the
    // result stays 59, so these rows hold both sides of that edge.
    QTest::newRow("357 degrees reads minute 0")
        << 357 << 4 << 50 << 0 << 5 << true << int(kMinuteForward) << 10;
    QTest::newRow("360 degrees reads minute 0")
        << 360 << 4 << 50 << 0 << 5 << true << int(kMinuteForward) << 10;
    QTest::newRow("356 degrees reads minute 59")
        << 356 << 4 << 50 << 59 << 4 << true << int(kMinuteForward) << 9;
    QTest::newRow("2 degrees rounds to minute 0")
        << 2 << 4 << 10 << 0 << 4 << true << int(kMinuteBack) << -10;
    QTest::newRow("3 degrees rounds to minute 1")
        << 3 << 4 << 10 << 1 << 4 << true << int(kMinuteBack) << -9;
    QTest::newRow("59 to 0 at 12 o'clock carries to 1")
        << 0 << 12 << 59 << 0 << 1 << true << int(kMinuteForward) << 1;
    QTest::newRow("59 to 0 at 5 o'clock carries to 6")
        << 0 << 5 << 59 << 0 << 6 << true << int(kMinuteForward) << 1;
    QTest::newRow("0 to 59 at 1 o'clock carries back to 12")
        << 354 << 1 << 0 << 59 << 12 << true << int(kMinuteBack) << -1;
    // Issue 16: a jump of several minutes across 12 o'clock carries as the
    // one-minute steps do, the way the hand went.
    QTest::newRow("fast 58 to 1 carries on")
        << 6 << 5 << 58 << 1 << 6 << true << int(kMinuteForward) << 3;
    QTest::newRow("fast 59 to 2 at 12 o'clock carries to 1")
        << 12 << 12 << 59 << 2 << 1 << true << int(kMinuteForward) << 3;
    QTest::newRow("fast 1 to 58 carries back")
        << 348 << 5 << 1 << 58 << 4 << true << int(kMinuteBack) << -3;
    QTest::newRow("fast 2 to 55 at 1 o'clock carries back to 12")
        << 330 << 1 << 2 << 55 << 12 << true << int(kMinuteBack) << -7;
    QTest::newRow("a jump within the hour keeps it")
        << 180 << 5 << 10 << 30 << 5 << true << int(kMinuteForward) << 20;
    // From 30 to 1 is 31 minutes on but 29 back, so the hand goes back. It doesn't cross 12 on the
    // way, and the hour stays 5 although the minute falls to a low value.
    QTest::newRow("29 minutes back is the shorter way")
        << 6 << 5 << 30 << 1 << 5 << true << int(kMinuteBack) << -29;
    // The tie at 30 minutes goes forward, as it does for the hour hand. From 50 that passes 12 and
    // carries 5 to 6, whereas the next row goes from 10 to 40 without passing it and keeps the
    // hour.
    QTest::newRow("half the dial, 50 to 20, counts forward and carries")
        << 120 << 5 << 50 << 20 << 6 << true << int(kMinuteForward) << 30;
    QTest::newRow("half the dial, 10 to 40, counts forward")
        << 240 << 5 << 10 << 40 << 5 << true << int(kMinuteForward) << 30;
    QTest::newRow("same minute: unchanged, no code") << 50 << 10 << 8 << 8 << 10 << false << 0 << 0;
}

void TestManipulationCore::minuteDragRule() {
    QFETCH(int, angle);
    QFETCH(int, ji);
    QFETCH(int, fun);
    const MinuteDrag r = minuteDrag(angle, ji, fun);
    QTEST(r.fun, "newFun");
    QTEST(r.ji, "newJi");
    QTEST(r.changed, "changed");
    QTEST(r.code, "code");
    QTEST(r.minutes, "minutes");
}

// One table serves both hands, with hourHand choosing the function under test. Minute steps carry
// into the hour at 59 and at 0, and hour steps leave the minute alone even at 59 past. Both wrap
// the hour within 1..12, so 12:59 goes to 1:00 and 1:00 goes back to 12:59.
void TestManipulationCore::handKeyStep_data() {
    QTest::addColumn<bool>("hourHand");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("newJi");
    QTest::addColumn<int>("newFun");
    QTest::addColumn<int>("code");

    QTest::newRow("minute forward") << false << true << 4 << 20 << 4 << 21 << int(kMinuteForward);
    QTest::newRow("minute back") << false << false << 4 << 20 << 4 << 19 << int(kMinuteBack);
    QTest::newRow("minute forward from 59 carries into the hour")
        << false << true << 4 << 59 << 5 << 0 << int(kMinuteForward);
    QTest::newRow("minute forward at 12:59 carries to 1")
        << false << true << 12 << 59 << 1 << 0 << int(kMinuteForward);
    QTest::newRow("minute back from 0 carries back to the hour before")
        << false << false << 4 << 0 << 3 << 59 << int(kMinuteBack);
    QTest::newRow("minute back at 1:00 carries to 12")
        << false << false << 1 << 0 << 12 << 59 << int(kMinuteBack);
    QTest::newRow("hour forward keeps the minute")
        << true << true << 4 << 40 << 5 << 40 << int(kHourForward);
    QTest::newRow("hour back keeps the minute")
        << true << false << 4 << 40 << 3 << 40 << int(kHourBack);
    QTest::newRow("hour forward from 12 to 1 at 59 past")
        << true << true << 12 << 59 << 1 << 59 << int(kHourForward);
    QTest::newRow("hour back from 1 to 12") << true << false << 1 << 0 << 12 << 0 << int(kHourBack);
}

void TestManipulationCore::handKeyStep() {
    QFETCH(bool, hourHand);
    QFETCH(bool, forward);
    QFETCH(int, ji);
    QFETCH(int, fun);
    if (hourHand) {
        const HourDrag r = hourKeyStep(ji, fun, forward);
        // A single step moves the hand in every row, so there is no column for an unchanged result
        // and this is asserted outright.
        QVERIFY(r.changed);
        QTEST(r.ji, "newJi");
        // No minute is read from the hour result, so the row's own input is compared instead. Hour
        // rows must therefore give the same value for fun and newFun.
        QTEST(fun, "newFun");
        QTEST(r.code, "code");
    } else {
        const MinuteDrag r = minuteKeyStep(ji, fun, forward);
        QVERIFY(r.changed);
        QTEST(r.ji, "newJi");
        QTEST(r.fun, "newFun");
        QTEST(r.code, "code");
    }
}

// Each row names a key combination and the move it should stand for, written as hand, sign and
// step count. Shift turns one minute into five but leaves an hour step at one. Modifiers are part
// of the match, so Ctrl+Right has to find nothing even though plain Right is bound.
void TestManipulationCore::handKeysAndWhatTheyMove_data() {
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QString>("move"); // hand, way and steps, or "none"

    QTest::newRow("Right: a minute on") << QKeyCombination(Qt::Key_Right) << "minute +1";
    QTest::newRow("Left: a minute back") << QKeyCombination(Qt::Key_Left) << "minute -1";
    QTest::newRow("PageDown, a remote's next: a minute on")
        << QKeyCombination(Qt::Key_PageDown) << "minute +1";
    QTest::newRow("PageUp, a remote's previous: a minute back")
        << QKeyCombination(Qt::Key_PageUp) << "minute -1";
    QTest::newRow("Shift+Right: five minutes on")
        << QKeyCombination(Qt::ShiftModifier, Qt::Key_Right) << "minute +5";
    QTest::newRow("Shift+Left: five minutes back")
        << QKeyCombination(Qt::ShiftModifier, Qt::Key_Left) << "minute -5";
    QTest::newRow("Shift+PageDown: five minutes on")
        << QKeyCombination(Qt::ShiftModifier, Qt::Key_PageDown) << "minute +5";
    QTest::newRow("Shift+PageUp: five minutes back")
        << QKeyCombination(Qt::ShiftModifier, Qt::Key_PageUp) << "minute -5";
    QTest::newRow("Up: an hour on") << QKeyCombination(Qt::Key_Up) << "hour +1";
    QTest::newRow("Down: an hour back") << QKeyCombination(Qt::Key_Down) << "hour -1";
    QTest::newRow("Shift+Up is an hour too")
        << QKeyCombination(Qt::ShiftModifier, Qt::Key_Up) << "hour +1";
    QTest::newRow("Shift+Down is an hour too")
        << QKeyCombination(Qt::ShiftModifier, Qt::Key_Down) << "hour -1";
    QTest::newRow("Ctrl+Right moves nothing")
        << QKeyCombination(Qt::ControlModifier, Qt::Key_Right) << "none";
    QTest::newRow("Home moves nothing") << QKeyCombination(Qt::Key_Home) << "none";
}

void TestManipulationCore::handKeysAndWhatTheyMove() {
    QFETCH(QKeyCombination, keys);
    QFETCH(QString, move);
    // Gathers every match rather than stopping at the first. A combination bound twice would join
    // to something like "minute +1,minute +1" and fail, so the table also guards against duplicate
    // bindings.
    QStringList found;
    for (const HandKey &k : handKeys()) {
        if (k.keys == keys)
            found << QStringLiteral("%1 %2%3")
                         .arg(k.hourHand ? "hour" : "minute", k.forward ? "+" : "-")
                         .arg(k.steps);
    }
    // No match joins to an empty string, so the readable word "none" in the table is turned into
    // an empty string before comparing.
    QCOMPARE(found.join(u','), move == "none" ? QString() : move);
}

// The left edge is held between 0 and screenWidth - dialWidth, for example 1920 - 1080 = 840. When
// the dial is wider than the screen the upper bound turns negative, 768 - 1024 = -256, and the two
// bounds conflict. The last two rows require the right bound to win, which means applying it after
// the bound at 0.
void TestManipulationCore::dialClamp_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("dialWidth");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside the screen: unchanged") << 300 << 1920 << 1080 << 300;
    QTest::newRow("past the left edge stops at 0") << -40 << 1920 << 1080 << 0;
    QTest::newRow("past the right edge stops flush") << 900 << 1920 << 1080 << 840;
    QTest::newRow("exactly flush right is kept") << 840 << 1920 << 1080 << 840;
    QTest::newRow("narrow screen: right bound wins over 0") << 0 << 768 << 1024 << -256;
    QTest::newRow("narrow screen, far left: right bound wins") << -900 << 768 << 1024 << -256;
}

void TestManipulationCore::dialClamp() {
    QFETCH(int, left);
    QFETCH(int, screenWidth);
    QFETCH(int, dialWidth);
    QTEST(clampDialLeft(left, screenWidth, dialWidth), "expected");
}

// The dial in these rows starts at 420 and is 1080 wide, and the button is 216 wide. Flush right
// is then 420 + 1080 - 216 = 1284. The value -1 must give the same place as 1, so only corner 0
// may lead to the left edge.
void TestManipulationCore::startButtonCorner_data() {
    QTest::addColumn<int>("corner");
    QTest::addColumn<int>("expected");

    QTest::newRow("top left: flush with the dial's left edge") << 0 << 420;
    QTest::newRow("top right: flush with the dial's right edge") << 1 << 1284;
    QTest::newRow("no choice yet counts as top right") << -1 << 1284;
}

void TestManipulationCore::startButtonCorner() {
    QFETCH(int, corner);
    QTEST(startButtonLeft(corner, 420, 1080, 216), "expected");
}

// The bands are the last 9 pixels of each side, so a 200 x 50 box has its right band from x = 191
// and its bottom band from y = 41. Where they overlap the bottom band wins, so y has to be tested
// before x. The two boxes differ only in the cursor for their body.
void TestManipulationCore::hoverZones_data() {
    QTest::addColumn<bool>("readout");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");

    // Boxes of 200 x 50 pixels.
    QTest::newRow("readout body") << true << 50 << 20 << int(crSizeAll);
    QTest::newRow("readout x = W - 10 is still body") << true << 190 << 20 << int(crSizeAll);
    QTest::newRow("readout x = W - 9 is the right band") << true << 191 << 20 << int(crHSplit);
    QTest::newRow("readout y = H - 10 is still body") << true << 50 << 40 << int(crSizeAll);
    QTest::newRow("readout y = H - 9 is the bottom band") << true << 50 << 41 << int(crVSplit);
    QTest::newRow("readout corner: bottom band wins") << true << 195 << 45 << int(crVSplit);
    QTest::newRow("quiz body") << false << 50 << 20 << int(crDefault);
    QTest::newRow("quiz right band") << false << 191 << 20 << int(crHSplit);
    QTest::newRow("quiz bottom band") << false << 50 << 41 << int(crVSplit);
    QTest::newRow("quiz corner: bottom band wins") << false << 199 << 49 << int(crVSplit);
}

void TestManipulationCore::hoverZones() {
    QFETCH(bool, readout);
    QFETCH(int, x);
    QFETCH(int, y);
    const FloatingBox box = readout ? FloatingBox::Readout : FloatingBox::QuizPanel;
    QTEST(int(hoverCursor(box, x, y, 200, 50)), "expected");
}

// The press mode follows from the cursor shape that hovering left behind, so these rows and the
// hover rows have to agree. The default shape means different things: it is the quiz panel's body,
// which moves, but for the readout it means no zone has been hovered yet, and a press does
// nothing.
void TestManipulationCore::pressModes_data() {
    QTest::addColumn<bool>("readout");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("expected");

    QTest::newRow("readout body moves") << true << int(crSizeAll) << int(kDragMove);
    QTest::newRow("readout right band resizes by width")
        << true << int(crHSplit) << int(kDragWidth);
    QTest::newRow("readout bottom band resizes by height")
        << true << int(crVSplit) << int(kDragHeight);
    QTest::newRow("readout before any hover: nothing") << true << int(crDefault) << int(kDragNone);
    QTest::newRow("quiz before any hover: moves") << false << int(crDefault) << int(kDragMove);
    QTest::newRow("quiz right band resizes by width") << false << int(crHSplit) << int(kDragWidth);
    QTest::newRow("quiz bottom band resizes by height")
        << false << int(crVSplit) << int(kDragHeight);
    QTest::newRow("quiz with the readout's shape: nothing")
        << false << int(crSizeAll) << int(kDragNone);
}

void TestManipulationCore::pressModes() {
    QFETCH(bool, readout);
    QFETCH(int, cursor);
    QTEST(int(pressMode(readout ? FloatingBox::Readout : FloatingBox::QuizPanel, cursor)),
          "expected");
}

// The readout is four times as wide as it is high, and its size is its width. Dragging the right
// band takes x as it is, while the bottom band takes 4 * y, so y = 40 gives 160. Results below
// kMinTsize are raised to it, which covers zero and negative pointer positions.
void TestManipulationCore::readoutResizes_data() {
    QTest::addColumn<int>("md");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");

    QTest::newRow("by width follows x") << int(kDragWidth) << 300 << 5 << 300;
    QTest::newRow("by height: y = 40 gives 160") << int(kDragHeight) << 5 << 40 << 160;
    QTest::newRow("by width at the left edge stops at the floor")
        << int(kDragWidth) << 0 << 40 << kMinTsize;
    QTest::newRow("by width past the left edge stops at the floor")
        << int(kDragWidth) << -30 << 40 << kMinTsize;
    QTest::newRow("by height above the top stops at the floor")
        << int(kDragHeight) << 300 << -3 << kMinTsize;
    // 4 * 21 = 84 lies one row above the floor of 80, which shows that the floor doesn't swallow
    // sizes slightly larger than itself.
    QTest::newRow("by height just above the floor") << int(kDragHeight) << 0 << 21 << 84;
    // 480 is the current size passed in by the test. Modes that don't resize must hand it back
    // unchanged, whatever the pointer position.
    QTest::newRow("a move drag leaves the size") << int(kDragMove) << 10 << 10 << 480;
    QTest::newRow("no drag leaves the size") << int(kDragNone) << 10 << 10 << 480;
}

void TestManipulationCore::readoutResizes() {
    QFETCH(int, md);
    QFETCH(int, x);
    QFETCH(int, y);
    QTEST(readoutResize(DragMode(md), x, y, 480), "expected");
}

// The quiz panel is sized by a unit rather than by pixels. The expected values fit x / 21 by width
// and y / 30 by height, both rounded down: 206 / 21 gives 9, and 329 / 30 gives 10 while 330 / 30
// gives 11. Small or negative results stop at kMinMsize, and a move returns the current unit, 12.
void TestManipulationCore::quizResizes_data() {
    QTest::addColumn<int>("md");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");

    QTest::newRow("by width: x = 206 gives 9") << int(kDragWidth) << 206 << 0 << 9;
    QTest::newRow("by width: x = 420 gives 20") << int(kDragWidth) << 420 << 0 << 20;
    QTest::newRow("by height: y = 329 gives 10") << int(kDragHeight) << 0 << 329 << 10;
    QTest::newRow("by height: y = 330 gives 11") << int(kDragHeight) << 0 << 330 << 11;
    QTest::newRow("by width near the left edge stops at the floor")
        << int(kDragWidth) << 20 << 0 << kMinMsize;
    QTest::newRow("by height past the top stops at the floor")
        << int(kDragHeight) << 0 << -100 << kMinMsize;
    QTest::newRow("a move drag leaves the unit") << int(kDragMove) << 500 << 500 << 12;
}

void TestManipulationCore::quizResizes() {
    QFETCH(int, md);
    QFETCH(int, x);
    QFETCH(int, y);
    QTEST(quizResize(DragMode(md), x, y, 12), "expected");
}

// Ties the resize floor to the hover bands: a smaller floor could let the 9-pixel bands cover the
// whole box and leave no body to drag it by. At 80 x 20 the body still has columns 0 to 70 and
// rows 0 to 10.
void TestManipulationCore::smallestReadoutBoxHasEveryZone_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");

    // On the 80 x 20 box the bands are the last 9 columns and the last 9 rows.
    QTest::newRow("top-left pixel is body") << 0 << 0 << int(crSizeAll);
    QTest::newRow("x = 70 is still body") << 70 << 5 << int(crSizeAll);
    QTest::newRow("x = 71 is the right band") << 71 << 5 << int(crHSplit);
    QTest::newRow("last column, y = 10, is the right band") << 79 << 10 << int(crHSplit);
    QTest::newRow("y = 10 is still body") << 35 << 10 << int(crSizeAll);
    QTest::newRow("y = 11 is the bottom band") << 35 << 11 << int(crVSplit);
    QTest::newRow("where the bands meet: bottom band") << 75 << 15 << int(crVSplit);
    QTest::newRow("bottom-right pixel: bottom band") << 79 << 19 << int(crVSplit);
}

void TestManipulationCore::smallestReadoutBoxHasEveryZone() {
    QFETCH(int, x);
    QFETCH(int, y);
    // A resize with the pointer at or past the box's left edge gives the
    // smallest box, which must still offer its body and both bands.
    const int w = readoutResize(kDragWidth, -50, 0, 480);
    // The row coordinates hold only for a width of 80, so a changed floor stops the test here
    // instead of showing up as puzzling cursor mismatches. The height passed below is w / 4, the
    // readout's fixed shape.
    QCOMPARE(w, 80);
    QTEST(int(hoverCursor(FloatingBox::Readout, x, y, w, w / 4)), "expected");
}

// At least 20 pixels must stay on the screen in each direction. The left edge may go from 20 -
// width to 1920 - 20 = 1900, so a box 480 wide stops at -460. The top may go from 20 - height to
// 1080 - 20 = 1060, so one 120 high stops at -100.
void TestManipulationCore::boxesKeepAStripOnTheScreen_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QPoint>("expected");

    // On 1920 x 1080.
    const QSize readout(480, 120);
    QTest::newRow("on the screen: unchanged") << QPoint(50, 50) << readout << QPoint(50, 50);
    QTest::newRow("partly off, 20 px left on the right: unchanged")
        << QPoint(1900, 50) << readout << QPoint(1900, 50);
    QTest::newRow("past the right edge: its left 20 px stay")
        << QPoint(2500, 50) << readout << QPoint(1900, 50);
    QTest::newRow("past the left edge: its right 20 px stay")
        << QPoint(-3000, 50) << readout << QPoint(-460, 50);
    QTest::newRow("above the top: its bottom 20 px stay")
        << QPoint(50, -500) << readout << QPoint(50, -100);
    QTest::newRow("below the bottom: its top 20 px stay")
        << QPoint(50, 1075) << readout << QPoint(50, 1060);
    QTest::newRow("off a corner: a corner of 20 x 20 stays")
        << QPoint(-2000, 5000) << QSize(189, 270) << QPoint(-169, 1060);
    // The box is 15 high, less than the strip, so its whole height is kept visible and its top
    // stops at 0. Using 20 - 15 = 5 as the lower bound would push it down needlessly.
    QTest::newRow("a box lower than the strip stays whole")
        << QPoint(50, -100) << QSize(80, 15) << QPoint(50, 0);
    // Adding the height to the largest int would overflow, so the bounds have to be compared with
    // the position itself and not with the box's far edge. The left edge ends at 20 minus the
    // width.
    QTest::newRow("positions near the 32-bit limits")
        << QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        << QSize(16777215, 16777215) << QPoint(20 - 16777215, 1060);
}

void TestManipulationCore::boxesKeepAStripOnTheScreen() {
    QFETCH(QPoint, at);
    QFETCH(QSize, box);
    QFETCH(QPoint, expected);
    const TPoint p = keepReachable({at.x(), at.y()}, box.width(), box.height(), 1920, 1080);
    QCOMPARE(QPoint(p.x, p.y), expected);
}

// The two states have different thresholds: a hidden bar starts down for y below 10, and a shown
// bar starts up only for y above 100. The gap keeps a pointer resting between them from making the
// bar go back and forth.
void TestManipulationCore::barTriggers_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("starts");

    QTest::newRow("hidden, y = 0 starts down") << false << 0 << true;
    QTest::newRow("hidden, y = 9 starts down") << false << 9 << true;
    QTest::newRow("hidden, y = 10 does nothing") << false << 10 << false;
    QTest::newRow("hidden, far below does nothing") << false << 500 << false;
    QTest::newRow("shown, y = 100 does nothing") << true << 100 << false;
    QTest::newRow("shown, y = 101 starts up") << true << 101 << true;
    QTest::newRow("shown, at the top edge does nothing") << true << 0 << false;
}

void TestManipulationCore::barTriggers() {
    QFETCH(bool, shown);
    QFETCH(int, y);
    BarSlide bar;
    if (shown) {
        QVERIFY(bar.pointerMoved(0));
        // A shown bar is reached by running a whole slide down, as the state changes through
        // pointer moves and ticks. The loop feeds each returned top into the next tick.
        int top = BarSlide::kStartTop;
        while (bar.sliding())
            top = bar.tick(top).top;
        QVERIFY(bar.shown());
    }
    QTEST(bar.pointerMoved(y), "starts");
    // The return value and the state must agree at once: an accepted move is already sliding
    // before its first tick, and a refused one leaves the bar at rest.
    QTEST(bar.sliding(), "starts");
}

namespace {

// What one slide amounted to: how many ticks it took and where the bar stopped.
struct Run {
    int ticks = 0;
    int top = 0;
    bool firstTabBack = false; // as reported by the tick that ended the slide
};

// Ticks the bar until it stops sliding and reports the last step. On a bar at rest the loop
// doesn't run, so the result has 0 ticks and the top that was passed in.
Run slideToRest(BarSlide &bar, int top) {
    Run r;
    r.top = top;
    // The limit of 1000 lies far above the 34 ticks of a full slide. A slide that never ended
    // would then fail on its tick count instead of hanging the test run.
    while (bar.sliding() && r.ticks < 1000) {
        const BarSlide::Step s = bar.tick(r.top);
        r.top = s.top;
        // Overwritten on every tick, so only the final tick's value is left for the caller.
        r.firstTabBack = s.firstTabBack;
        ++r.ticks;
    }
    return r;
}

} // namespace

// Travel between the resting tops 1 and -67 is 68 pixels in 34 ticks, two pixels a tick on
// average. The first slide takes one tick less because it starts from kStartTop, not from the
// hidden resting place. firstTabBack is expected at the end of the upward slide and not after
// either downward one.
void TestManipulationCore::barTickCounts() {
    BarSlide bar;
    QVERIFY(bar.pointerMoved(5));
    Run r = slideToRest(bar, BarSlide::kStartTop);
    QCOMPARE(r.ticks, 33);
    QCOMPARE(r.top, 1);
    QVERIFY(bar.shown());
    QVERIFY(!r.firstTabBack);

    QVERIFY(bar.pointerMoved(400));
    r = slideToRest(bar, r.top);
    QCOMPARE(r.ticks, 34);
    QCOMPARE(r.top, -67);
    QVERIFY(!bar.shown());
    QVERIFY(r.firstTabBack);

    QVERIFY(bar.pointerMoved(0));
    r = slideToRest(bar, r.top);
    QCOMPARE(r.ticks, 34);
    QCOMPARE(r.top, 1);
    QVERIFY(!r.firstTabBack);
}

// Moves during a slide must neither turn it round nor restart it. After 10 ticks both calls are
// refused, and the remaining 23 bring the total to 33, the same as for an undisturbed first slide.
void TestManipulationCore::barIgnoresMovesDuringSlide() {
    BarSlide bar;
    QVERIFY(bar.pointerMoved(0));
    int top = BarSlide::kStartTop;
    for (int i = 0; i < 10; ++i)
        top = bar.tick(top).top;
    QVERIFY(!bar.pointerMoved(500)); // pointer well below: would hide a shown bar
    QVERIFY(!bar.pointerMoved(0));
    const Run r = slideToRest(bar, top);
    QCOMPARE(r.ticks, 23);
    QCOMPARE(r.top, 1);
    QVERIFY(bar.shown());
}

// Covers the three resting states a bar can be in: untouched, shown after one slide, and hidden
// again after two. The untouched and hidden-again states are both hidden but rest at different
// tops, so each needs its own row.
void TestManipulationCore::barTickOutsideSlideKeepsBar_data() {
    QTest::addColumn<int>("slides"); // slides run to rest before the stray ticks
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("shown");
    QTest::newRow("before any slide, above the screen") << 0 << int(BarSlide::kStartTop) << false;
    QTest::newRow("at rest shown") << 1 << 1 << true;
    QTest::newRow("at rest hidden again") << 2 << -67 << false;
}

void TestManipulationCore::barTickOutsideSlideKeepsBar() {
    QFETCH(int, slides);
    QFETCH(int, top);
    QFETCH(bool, shown);
    // A tick can still arrive after the slide's last one, from a timer that
    // was already due.
    BarSlide bar;
    int at = BarSlide::kStartTop;
    for (int i = 0; i < slides; ++i) {
        // Picks a pointer position that triggers the opposite of the current state: 400 sends a
        // shown bar up, and 0 brings a hidden one down. The slides therefore alternate for any
        // count.
        QVERIFY(bar.pointerMoved(bar.shown() ? 400 : 0));
        at = slideToRest(bar, at).top;
    }
    // Confirms that the setup reached the top the row claims, since the stray ticks below start
    // from that value.
    QCOMPARE(at, top);
    for (int i = 0; i < 3; ++i) {
        const BarSlide::Step s = bar.tick(top);
        QCOMPARE(s.top, top);
        // finished must stay false as well, so that a caller which acts on the end of a slide
        // doesn't do so a second time. Three ticks in a row show that the bar stays at rest.
        QVERIFY(!s.finished);
        QVERIFY(!s.firstTabBack);
        QCOMPARE(bar.shown(), shown);
        QVERIFY(!bar.sliding());
    }
}

// The design reaches 440, so a page of 600 keeps it and one of 400 doesn't. The narrow form puts 8
// pixels between columns and stacks check boxes in two rows of 20, half the page height. The group
// starts at 100 + 8 = 108 and the boxes at 108 + 120 + 8 = 236. Their column is as wide as its
// wider box, 65, so the last one starts at 309 and ends at 349.
void TestManipulationCore::laterControlsFollowTheDesign_data() {
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<int>("right");
    QTest::addColumn<QSize>(
        "groupInRows"); // what the group asks for in two rows; empty: no such form
    // The designed control the last check box shares a column with where the
    // page is narrow; -1: none.
    QTest::addColumn<int>("lastUnder");
    // A designed control to 100, then a radio group and three check boxes
    // added after it, on a page 40 high.
    QTest::newRow("a page wide enough keeps the design") << 600
                                                         << QList<QRect>{{0, 0, 100, 30},
                                                                         {110, 0, 120, 34},
                                                                         {240, 8, 60, 25},
                                                                         {310, 8, 70, 25},
                                                                         {390, 8, 50, 25}}
                                                         << 440 << QSize() << -1;
    QTest::newRow("narrower: a column for the group, check boxes two by two")
        << 400
        << QList<QRect>{{0, 0, 100, 30},
                        {108, 0, 120, 34},
                        {236, 0, 60, 20},
                        {236, 20, 65, 20},
                        {309, 0, 40, 20}}
        << 349 << QSize() << -1;
    QTest::newRow("still too narrow: laid out so all the same, for the page to scroll")
        << 300
        << QList<QRect>{{0, 0, 100, 30},
                        {108, 0, 120, 34},
                        {236, 0, 60, 20},
                        {236, 20, 65, 20},
                        {309, 0, 40, 20}}
        << 349 << QSize() << -1;
    QTest::newRow("a page wide enough keeps the group in its designed row")
        << 600
        << QList<QRect>{{0, 0, 100, 30},
                        {110, 0, 120, 34},
                        {240, 8, 60, 25},
                        {310, 8, 70, 25},
                        {390, 8, 50, 25}}
        << 440 << QSize(70, 36) << -1;
    // The group's two-row form is 70 wide instead of 120, so everything after it moves 50 to the
    // left and the right edge drops from 349 to 299. It is given the full page height of 40, not
    // the 36 it asks for.
    QTest::newRow("narrower: the group in two rows, the page's height, check boxes after it")
        << 400
        << QList<QRect>{{0, 0, 100, 30},
                        {108, 0, 70, 40},
                        {186, 0, 60, 20},
                        {186, 20, 65, 20},
                        {259, 0, 40, 20}}
        << 299 << QSize(70, 36) << -1;
    QTest::newRow("a page wide enough keeps the partnered check box as designed")
        << 600
        << QList<QRect>{{0, 0, 100, 30},
                        {110, 0, 120, 34},
                        {240, 8, 60, 25},
                        {310, 8, 70, 25},
                        {390, 8, 50, 25}}
        << 440 << QSize() << 0;
    // Sharing a column halves the designed control's height from 30 to the 20 of one row and puts
    // the last check box at y = 20 beneath it. No third column is needed, so the right edge is 236
    // + 65 = 301.
    QTest::newRow("narrower: the partnered check box under the designed control, the rest after")
        << 400
        << QList<QRect>{{0, 0, 100, 20},
                        {108, 0, 120, 34},
                        {236, 0, 60, 20},
                        {236, 20, 65, 20},
                        {0, 20, 40, 20}}
        << 301 << QSize() << 0;
}

void TestManipulationCore::laterControlsFollowTheDesign() {
    QFETCH(int, pageWidth);
    QFETCH(QList<QRect>, rects);
    QFETCH(int, right);
    QFETCH(QSize, groupInRows);
    QFETCH(int, lastUnder);
    // The rows vary only the page width, the group's two-row size and the last item's partner; the
    // designed places and wanted sizes are fixed here. Narrow check boxes take their wanted widths
    // 60, 65 and 40, not the designed 60, 70 and 50, while the group in one row keeps its designed
    // 120.
    const QList<BarItem> items{
        {{0, 0, 100, 30}, {90, 21}, false, false, {}},
        {{110, 0, 120, 34}, {100, 36}, true, false, groupInRows},
        {{240, 8, 60, 25}, {60, 23}, true, true, {}},
        {{310, 8, 70, 25}, {65, 23}, true, true, {}},
        {{390, 8, 50, 25}, {40, 23}, true, true, {}, lastUnder},
    };
    const BarPageLayout layout = layOutBarPage(items, pageWidth, 40);
    QCOMPARE(layout.rects, rects);
    QCOMPARE(layout.right, right);
    // The group takes its rows only where it leaves its designed row.
    QCOMPARE(layout.inRows,
             (QList<bool>{false, !groupInRows.isEmpty() && rects[1] != items[1].design, false,
                          false, false}));
}

// Runs the slots under a QCoreApplication, so no display is needed, and code that creates widgets
// can't be tested here. The class is defined in this source file, so its moc output has to be
// included below it.
QTEST_GUILESS_MAIN(TestManipulationCore)
#include "tst_manipulation_core.moc"
