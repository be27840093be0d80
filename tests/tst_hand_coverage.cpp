// SPDX-License-Identifier: GPL-3.0-or-later
// A hand's coverage is taken from a stroke on a small picture of its own; laid
// over the dial it must leave every pixel as the hand stroked on the whole dial
// does, at every angle either hand takes, on dials of several sizes and
// densities. While the quiz's hands run, the hands of each coming step are
// stroked in the time before its tick.
#include "window_fixture.h"

#include "clock/dial_view.h"
#include "clock/geometry.h"
#include "clock/hand_coverage.h"
#include "platform/canvas.h"
#include "platform/timer.h"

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
    void quizTicksFindTheirHandsStroked_data();
    void quizTicksFindTheirHandsStroked();
};

void TestHandCoverage::handCoversAsStrokedOnTheWholeDial_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("768 rows") << 768 << 1.0;
    QTest::newRow("1080 rows") << 1080 << 1.0;
    QTest::newRow("1080 rows at device pixel ratio 2") << 1080 << 2.0;
    QTest::newRow("2160 rows") << 2160 << 1.0;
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

void TestHandCoverage::quizTicksFindTheirHandsStroked_data() {
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    // From 11:52: hour steps, then minutes through 12 o'clock.
    QTest::newRow("forward through noon") << 2 << 12;
    QTest::newRow("backward") << -1 << -25;
}

void TestHandCoverage::quizTicksFindTheirHandsStroked() {
    QFETCH(int, hours);
    QFETCH(int, minutes);
    WindowFixture w;
    w.startWindow();
    FormProbe f(*w.form);
    f.ji() = 11;
    f.fun() = 52;
    f.CreateClock();
    f.quizSession().runHands({hours, minutes});
    // The ticks are given here, each after the time the window waits for it;
    // the timer's own are held off.
    w.form->Timer1->setInterval(3600 * 1000);
    int ticks = 0;
    while (w.form->Timer1->enabled()) {
        QTest::qWait(20);
        const std::uint64_t before = f.dialView().strokesTaken();
        QVERIFY(w.form->Timer1->tick());
        ++ticks;
        QVERIFY2(f.dialView().strokesTaken() == before,
                 qPrintable(QStringLiteral("tick %1 stroked a hand").arg(ticks)));
    }
    QCOMPARE(ticks, std::abs(hours) + std::abs(minutes) - 1);
    w.stopWindow();
}

QTEST_MAIN(TestHandCoverage)
#include "tst_hand_coverage.moc"
