// SPDX-License-Identifier: GPL-3.0-or-later
// The start-time marker's colour, and the shaded part of the dial with its
// whole hours.
#include "elapsed/elapsed_sector.h"
#include "elapsed/marker_colour.h"

#include <QTest>

class TestElapsedRules : public QObject {
    Q_OBJECT

private slots:
    void lightening_data();
    void lightening();
    void sector_data();
    void sector();
    void wholeHours_data();
    void wholeHours();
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

void TestElapsedRules::sector_data() {
    QTest::addColumn<int>("startFun");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("sweep");
    QTest::newRow("just set: nothing shaded") << 20 << 0 << 0 << 0;
    QTest::newRow("five minutes on from 20") << 20 << 5 << 120 << 30;
    QTest::newRow("five minutes back from 20") << 20 << -5 << 120 << -30;
    QTest::newRow("on across 12 o'clock") << 50 << 15 << 300 << 90;
    QTest::newRow("back across 12 o'clock") << 5 << -10 << 30 << -60;
    QTest::newRow("59 minutes on, almost round") << 0 << 59 << 0 << 354;
    QTest::newRow("a whole hour on: the round is counted apart") << 20 << 60 << 0 << 0;
    QTest::newRow("a whole hour back") << 20 << -60 << 0 << 0;
    QTest::newRow("an hour and five on shades the five") << 20 << 65 << 120 << 30;
    QTest::newRow("an hour and five back") << 20 << -65 << 120 << -30;
    QTest::newRow("25 hours and a minute") << 0 << 1501 << 0 << 6;
    QTest::newRow("the lowest count") << 0 << int(INT32_MIN) << 0 << -48;
}

void TestElapsedRules::sector() {
    QFETCH(int, startFun);
    QFETCH(int, elapsed);
    QFETCH(int, from);
    QFETCH(int, sweep);
    const ElapsedSector s = elapsedSector(startFun, elapsed);
    QCOMPARE(s.from, from);
    QCOMPARE(s.sweep, sweep);
}

void TestElapsedRules::wholeHours_data() {
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("59 minutes: no hour yet") << 59 << QString();
    QTest::newRow("59 minutes back") << -59 << QString();
    QTest::newRow("one hour") << 60 << QStringLiteral("1時間");
    QTest::newRow("an hour and a minute") << 61 << QStringLiteral("1時間");
    QTest::newRow("two hours back, unsigned as the readout") << -125 << QStringLiteral("2時間");
    QTest::newRow("not folded into days") << 1500 << QStringLiteral("25時間");
}

void TestElapsedRules::wholeHours() {
    QFETCH(int, elapsed);
    QFETCH(QString, text);
    QCOMPARE(elapsedHoursText(elapsed), text);
}

QTEST_GUILESS_MAIN(TestElapsedRules)
#include "tst_elapsed_rules.moc"
