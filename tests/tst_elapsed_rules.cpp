// SPDX-License-Identifier: GPL-3.0-or-later
// The start-time marker's colour and the elapsed counter's step table.
#include "elapsed/elapsed_count.h"
#include "elapsed/marker_colour.h"

#include <QTest>

class TestElapsedRules : public QObject {
    Q_OBJECT

private slots:
    void lightening_data();
    void lightening();
    void stepDelta_data();
    void stepDelta();
};

void TestElapsedRules::lightening_data() {
    QTest::addColumn<TColor>("hand");
    QTest::addColumn<TColor>("marker");
    QTest::newRow("black") << rgbColor(0, 0, 0) << rgbColor(204, 204, 204);
    QTest::newRow("default hour hand blue") << clBlue << rgbColor(204, 204, 255);
    QTest::newRow("default minute hand red") << clRed << rgbColor(255, 204, 204);
    QTest::newRow("grey") << rgbColor(128, 128, 128) << rgbColor(229, 229, 229);
    QTest::newRow("white stays white") << clWhite << clWhite;
    // Each channel on its own, rounded down: 10 -> 10 + 196 = 206, 250 -> 254.
    QTest::newRow("channels kept apart") << rgbColor(10, 250, 0) << rgbColor(206, 254, 204);
}

void TestElapsedRules::lightening() {
    QFETCH(TColor, hand);
    QFETCH(TColor, marker);
    QCOMPARE(lightenedColour(hand), marker);
}

void TestElapsedRules::stepDelta_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("minutes");
    QTest::newRow("hour forward") << 1 << 60;
    QTest::newRow("hour back") << 2 << -60;
    QTest::newRow("minute forward") << 3 << 1;
    QTest::newRow("minute back") << 4 << -1;
    QTest::newRow("no step recorded") << 0 << 0;
    QTest::newRow("not a direction") << 5 << 0;
    QTest::newRow("a colour left behind is not a step") << int(clBlue) << 0;
}

void TestElapsedRules::stepDelta() {
    QFETCH(int, code);
    QFETCH(int, minutes);
    QCOMPARE(elapsedMinutesDelta(code), minutes);
}

QTEST_GUILESS_MAIN(TestElapsedRules)
#include "tst_elapsed_rules.moc"
