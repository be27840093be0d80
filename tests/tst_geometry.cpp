// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/geometry.h"

#include <QTest>

// Each test function runs once per row of its _data partner. The expected values are written out
// as numbers, so a change in rounding shows up as a failure.
class TestGeometry : public QObject {
    Q_OBJECT
private slots:
    void polarPoint_data();
    void polarPoint();
    void pointerAngle_data();
    void pointerAngle();
    void hourHandAngle_data();
    void hourHandAngle();
    void measures_data();
    void measures();
};

// Angles run clockwise from straight up while y grows downwards: x is 100 + radius × sine, y is
// 100 − radius × cosine.
void TestGeometry::polarPoint_data() {
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("12 o'clock is straight up") << 50 << 0 << 100 << 50;
    QTest::newRow("3 o'clock") << 50 << 90 << 150 << 100;
    QTest::newRow("6 o'clock") << 50 << 180 << 100 << 150;
    QTest::newRow("9 o'clock") << 50 << 270 << 50 << 100;
    QTest::newRow("360 is not reduced but points up") << 50 << 360 << 100 << 50;
    QTest::newRow("720 points up") << 50 << 720 << 100 << 50;
    QTest::newRow("-360 points up") << 50 << -360 << 100 << 50;
    QTest::newRow("-90 is 9 o'clock") << 50 << -90 << 50 << 100;
    // 50 × sin 30° is 25, so x is 125; 50 × cos 30° is 43.3, rounded to 43, so y is 57.
    QTest::newRow("30 degrees rounds the offsets") << 50 << 30 << 125 << 57;
    QTest::newRow("45 degrees") << 50 << 45 << 135 << 65;
    QTest::newRow("radius 0 is the centre") << 0 << 123 << 100 << 100;
    // 555 is 195 after a full turn. The offsets are 21 × −0.259 = −5.4 and 21 × −0.966 = −20.3,
    // which give 100 − 5 and 100 + 20.
    QTest::newRow("tail of the hour hand at 12:30 (375+180)") << 21 << 555 << 95 << 120;
    // An odd radius at a multiple of 30 degrees puts an offset on half a
    // pixel: the extended sine of 30 degrees lies just above a half and
    // rounds up, where the double one lies just below.
    QTest::newRow("30 degrees at radius 51, 25.5 rounds up") << 51 << 30 << 126 << 56;
    // The sine's 18.19 gives x = 118. The cosine's 10.5 puts y at 89.5, and 90 is expected.
    QTest::newRow("60 degrees at radius 21, the cosine's 10.5 rounds up") << 21 << 60 << 118 << 90;
    QTest::newRow("150 degrees at radius 51, 25.5 rounds up") << 51 << 150 << 126 << 144;
}

void TestGeometry::polarPoint() {
    QFETCH(int, radius);
    QFETCH(int, angle);
    QFETCH(int, x);
    QFETCH(int, y);
    // TPoint{x, y} stands in parentheses because the macro would otherwise split its arguments at
    // the comma inside the braces.
    QCOMPARE(PolarPoint({100, 100}, radius, angle), (TPoint{x, y}));
}

// The reverse of polarPoint: from a point back to whole degrees clockwise from up. One number, cx,
// serves for both coordinates of the centre.
void TestGeometry::pointerAngle_data() {
    QTest::addColumn<int>("cx");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("angle");
    // There is no direction from the centre to itself, yet the result is fixed at 90.
    QTest::newRow("the centre itself gives 90") << 100 << 100 << 100 << 90;
    QTest::newRow("straight up") << 100 << 100 << 50 << 0;
    QTest::newRow("right on the centre line") << 100 << 150 << 100 << 90;
    QTest::newRow("straight down") << 100 << 100 << 150 << 180;
    QTest::newRow("left on the centre line") << 100 << 50 << 100 << 270;
    QTest::newRow("upper right") << 100 << 150 << 50 << 45;
    QTest::newRow("lower right") << 100 << 150 << 150 << 135;
    QTest::newRow("lower left") << 100 << 50 << 150 << 225;
    QTest::newRow("upper left") << 100 << 50 << 50 << 315;
    // One pixel across and 100 up is 0.57 degrees, so 359.43 rounds down to 359 and the mirrored
    // row below rounds up to 1.
    QTest::newRow("just left of up") << 100 << 99 << 0 << 359;
    QTest::newRow("just right of up") << 100 << 101 << 0 << 1;
    // One pixel in 200 is 0.29 degrees, and 359.71 rounds to 360 without being turned into 0.
    // Callers can meet both 0 and 360 for up.
    QTest::newRow("a hair left of up rounds to 360") << 300 << 299 << 100 << 360;
    QTest::newRow("straight up about 300") << 300 << 300 << 100 << 0;
}

void TestGeometry::pointerAngle() {
    QFETCH(int, cx);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, angle);
    QCOMPARE(PointerAngle({cx, cx}, x, y), angle);
}

// The angle is 30 degrees an hour plus half a degree a minute, with the half dropped and no
// reduction below 360.
void TestGeometry::hourHandAngle_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("angle");
    QTest::newRow("12:00 points up as 360") << 12 << 0 << 360;
    // 12 × 30 is 360, and 59 / 2 gives 29, so 389.
    QTest::newRow("12:59") << 12 << 59 << 389;
    QTest::newRow("12:30 is not reduced") << 12 << 30 << 375;
    QTest::newRow("10:59") << 10 << 59 << 329;
    QTest::newRow("6:30") << 6 << 30 << 195;
    // 31 / 2 is 15, the same as for 6:30; the hand moves on only at 6:32, with 16.
    QTest::newRow("6:31 moves in whole degrees") << 6 << 31 << 195;
    QTest::newRow("6:32") << 6 << 32 << 196;
    QTest::newRow("1:01") << 1 << 1 << 30;
}

void TestGeometry::hourHandAngle() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, angle);
    // The leading :: is needed: inside this class the plain name means the test function, which
    // hides the one under test.
    QCOMPARE(::hourHandAngle(ji, fun), angle);
}

void TestGeometry::measures_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("expected");
    // centre, disc, minute numbers, ticks, numerals, hands
    QTest::newRow("1080 high screen")
        << 1080 << QList<int>{540, 43,  1036, 518, 24, 21,  486, 496, 475,
                              496, 432, 54,   32,  21, 345, 21,  27,  432};
    // The centre is half of 768. The inner disc value agrees with 768 / 25 = 30.72 cut to 30, not
    // rounded to 31.
    QTest::newRow("768 high screen")
        << 768 << QList<int>{384, 30,  737, 368, 17, 15,  345, 353, 337,
                             353, 307, 38,  23,  15, 245, 15,  19,  307};
}

void TestGeometry::measures() {
    QFETCH(int, size);
    QFETCH(QList<int>, expected);
    const DialMeasures m = dialMeasures(size);
    // The order has to match the rows above, as a failure names only an index: 0 is centre, 17 is
    // minuteTip. Both rows hold equal values, such as minuteTickTo and hourTickTo, so swapping
    // those two would go unnoticed.
    const QList<int> got{m.centre,
                         m.discFrom,
                         m.discTo,
                         m.minuteNumberRadius,
                         m.minuteNumberFont5,
                         m.minuteNumberFont1,
                         m.minuteTickFrom,
                         m.minuteTickTo,
                         m.hourTickFrom,
                         m.hourTickTo,
                         m.numeralRadius,
                         m.numeralFont,
                         m.hourWidth,
                         m.hourTail,
                         m.hourTip,
                         m.minuteWidth,
                         m.minuteTail,
                         m.minuteTip};
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
