// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/readout_text.h"

#include <QTest>

// Checks the text and point size that readoutText returns for a time of day and for elapsed
// minutes. Qt Test runs each slot once per row of the _data slot that shares its name, so the two
// must keep matching names. The fourth argument stays 480 throughout, which lets the expected
// sizes be constants: 80 for a time of day, 68 for an elapsed time.
class TestReadoutText : public QObject {
    Q_OBJECT
private slots:
    void timeOfDay_data();
    void timeOfDay();
    void elapsed_data();
    void elapsed();
    void halfPastWithHan_data();
    void halfPastWithHan();
};

void TestReadoutText::timeOfDay_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<QString>("text");
    QTest::newRow("10:08") << 10 << 8 << QStringLiteral("10時8分");
    // Without the HalfPast argument, half past is spelt out in minutes; halfPastWithHan covers the
    // other form.
    QTest::newRow("12:30") << 12 << 30 << QStringLiteral("12時30分");
    QTest::newRow("on the hour keeps three spaces") << 10 << 0 << QStringLiteral("10時   ");
    QTest::newRow("3:00") << 3 << 0 << QStringLiteral("3時   ");
}

void TestReadoutText::timeOfDay() {
    // QFETCH looks a column up by name and type, so both must agree with addColumn.
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(QString, text);
    // The elapsed count is ignored while no start time is set.
    const ReadoutText r = readoutText(ji, fun, 75, 480, false);
    QCOMPARE(r.text, text);
    QCOMPARE(r.points, 80);
}

void TestReadoutText::elapsed_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing yet") << 0 << QStringLiteral("0分");
    QTest::newRow("59 minutes") << 59 << QStringLiteral("59分");
    QTest::newRow("a whole hour") << 60 << QStringLiteral("1時間");
    QTest::newRow("an hour and a minute") << 61 << QStringLiteral("1時間1分");
    QTest::newRow("twelve hours") << 720 << QStringLiteral("12時間");
    // 1500 / 60 = 25 with no remainder, so the minutes part is dropped as well.
    QTest::newRow("hours are not folded into days") << 1500 << QStringLiteral("25時間");
    // The sign goes before the split into hours and minutes: -90 becomes 90, then 1 hour and 30
    // minutes.
    QTest::newRow("moved back shows no sign") << -90 << QStringLiteral("1時間30分");
    QTest::newRow("70 back reads as 70 forward") << -70 << QStringLiteral("1時間10分");
}

void TestReadoutText::elapsed() {
    QFETCH(int, minutes);
    QFETCH(QString, text);
    // The time 10:08 is passed too, but must not show once a start time is set.
    const ReadoutText r = readoutText(10, 8, minutes, 480, true);
    QCOMPARE(r.text, text);
    QCOMPARE(r.points, 68);
}

void TestReadoutText::halfPastWithHan_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("startTimeSet");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");
    QTest::newRow("3:30 reads 3時半") << 3 << 30 << 0 << false << QStringLiteral("3時半") << 80;
    QTest::newRow("12:30 reads 12時半") << 12 << 30 << 0 << false << QStringLiteral("12時半") << 80;
    QTest::newRow("3:31 keeps its minutes")
        << 3 << 31 << 0 << false << QStringLiteral("3時31分") << 80;
    QTest::newRow("on the hour keeps its spaces")
        << 3 << 0 << 0 << false << QStringLiteral("3時   ") << 80;
    // Both the clock and the elapsed count are at 30 here, so 半 leaking into the elapsed form
    // would show.
    QTest::newRow("30 elapsed minutes stay 30分")
        << 3 << 30 << 30 << true << QStringLiteral("30分") << 68;
    QTest::newRow("an elapsed hour and a half stays 1時間30分")
        << 3 << 30 << -90 << true << QStringLiteral("1時間30分") << 68;
}

void TestReadoutText::halfPastWithHan() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, elapsed);
    QFETCH(bool, startTimeSet);
    QFETCH(QString, text);
    QFETCH(int, points);
    const ReadoutText r = readoutText(ji, fun, elapsed, 480, startTimeSet, HalfPast::Han);
    QCOMPARE(r.text, text);
    QCOMPARE(r.points, points);
}

// Only strings and numbers are compared, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestReadoutText)
#include "tst_readout_text.moc"
