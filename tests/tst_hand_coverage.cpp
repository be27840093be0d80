// SPDX-License-Identifier: GPL-3.0-or-later
// A hand's coverage is taken from a stroke on a small picture of its own; laid
// over the dial it must leave every pixel as the hand stroked on the whole dial
// does, at every angle either hand takes, on dials of several sizes and
// densities.
#include "clock/geometry.h"
#include "clock/hand_coverage.h"
#include "platform/canvas.h"

#include <QTest>

#include <vector>

namespace {

QImage blackDial(int deviceSide, qreal dpr) {
    QImage image(deviceSide, deviceSide, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::black);
    return image;
}

// Every position of the hour hand (an angle a degree) and of the minute hand.
std::vector<HandLine> everyHand(int side) {
    std::vector<HandLine> hands;
    for (int ji = 1; ji <= 12; ++ji) {
        for (int fun = 0; fun < 60; fun += 2)
            hands.push_back(hourHandLine(side, ji, fun));
    }
    for (int fun = 0; fun < 60; ++fun)
        hands.push_back(minuteHandLine(side, fun));
    return hands;
}

} // namespace

class TestHandCoverage : public QObject {
    Q_OBJECT
private slots:
    void handCoversAsStrokedOnTheWholeDial_data();
    void handCoversAsStrokedOnTheWholeDial();
};

void TestHandCoverage::handCoversAsStrokedOnTheWholeDial_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("768 rows") << 768 << 1.0;
    QTest::newRow("1080 rows") << 1080 << 1.0;
    QTest::newRow("1080 rows at device pixel ratio 2") << 1080 << 2.0;
    // A band beginning at some device columns is no whole number of logical
    // pixels away at this ratio.
    QTest::newRow("an odd side at device pixel ratio 1.25") << 901 << 1.25;
}

void TestHandCoverage::handCoversAsStrokedOnTheWholeDial() {
    QFETCH(int, side);
    QFETCH(qreal, dpr);
    const int deviceSide = qRound(side * dpr);
    HandCoverageMaker maker; // one for all, as the dial keeps it
    QImage expected = blackDial(deviceSide, dpr);
    QImage got = blackDial(deviceSide, dpr);
    for (const HandLine &hand : everyHand(side)) {
        expected.fill(Qt::black);
        {
            Canvas c(expected);
            c.penColor = clWhite;
            c.penWidth = hand.width;
            c.line(hand.tail, hand.tip);
        }
        const Coverage coverage = maker.make(hand, expected.size(), dpr);
        got.fill(Qt::black);
        blendCoverage(got, coverage, qRgb(255, 255, 255));
        QVERIFY2(got == expected, qPrintable(QStringLiteral("hand from (%1, %2) to (%3, %4)")
                                                 .arg(hand.tail.x)
                                                 .arg(hand.tail.y)
                                                 .arg(hand.tip.x)
                                                 .arg(hand.tip.y)));
    }
}

QTEST_MAIN(TestHandCoverage)
#include "tst_hand_coverage.moc"
