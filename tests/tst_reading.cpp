// SPDX-License-Identifier: GPL-3.0-or-later
// The readings in hiragana, written here from the rules of Japanese counting:
// literal rows for every distinct form, and a sweep over the whole dial.
#include "clock/reading.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The clock's twelve hours; 4, 7 and 9 take よ, しち and く before じ.
const QStringList kHours = {u"いちじ"_s, u"にじ"_s,     u"さんじ"_s,       u"よじ"_s,
                            u"ごじ"_s,   u"ろくじ"_s,   u"しちじ"_s,       u"はちじ"_s,
                            u"くじ"_s,   u"じゅうじ"_s, u"じゅういちじ"_s, u"じゅうにじ"_s};
// The minute word by its last digit, 1..9, and the tens before it, 1..5.
const QStringList kOnes = {u"いっぷん"_s, u"にふん"_s,   u"さんぷん"_s, u"よんぷん"_s,  u"ごふん"_s,
                           u"ろっぷん"_s, u"ななふん"_s, u"はっぷん"_s, u"きゅうふん"_s};
// Used with a last digit after it, so じゅう stays whole: 25 minutes is kTens[1] + kOnes[4], にじゅう and
// ごふん. Entry i stands for i + 1 tens, hence the tens - 1 in the lookup.
const QStringList kTens = {u"じゅう"_s, u"にじゅう"_s, u"さんじゅう"_s, u"よんじゅう"_s,
                           u"ごじゅう"_s};
// A whole ten: じゅう before ぷん becomes じゅっ.
const QStringList kWholeTens = {u"じゅっぷん"_s, u"にじゅっぷん"_s, u"さんじゅっぷん"_s,
                                u"よんじゅっぷん"_s, u"ごじゅっぷん"_s};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, to fill its rows. The two sweeps have no such partner and loop over the times themselves,
// comparing with the tables above.
class TestReading : public QObject {
    Q_OBJECT
private slots:
    void timeOfDay_data();
    void timeOfDay();
    void everyTimeOfTheDialReadsByTheRules();
    void halfPastWithHan_data();
    void halfPastWithHan();
    void hanChangesHalfPastAlone();
    void elapsed_data();
    void elapsed();
};

// The column names and types here must match the QFETCH lines in timeOfDay(), since they are
// looked up by name at run time, not by the compiler.
void TestReading::timeOfDay_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<QString>("reading");
    // Every hour on the hour: the hour alone.
    QTest::newRow("1:00") << 1 << 0 << u"いちじ"_s;
    QTest::newRow("2:00") << 2 << 0 << u"にじ"_s;
    QTest::newRow("3:00") << 3 << 0 << u"さんじ"_s;
    QTest::newRow("4:00 is よじ, not よんじ") << 4 << 0 << u"よじ"_s;
    QTest::newRow("5:00") << 5 << 0 << u"ごじ"_s;
    QTest::newRow("6:00") << 6 << 0 << u"ろくじ"_s;
    QTest::newRow("7:00 is しちじ") << 7 << 0 << u"しちじ"_s;
    QTest::newRow("8:00") << 8 << 0 << u"はちじ"_s;
    QTest::newRow("9:00 is くじ") << 9 << 0 << u"くじ"_s;
    QTest::newRow("10:00") << 10 << 0 << u"じゅうじ"_s;
    QTest::newRow("11:00") << 11 << 0 << u"じゅういちじ"_s;
    QTest::newRow("12:00") << 12 << 0 << u"じゅうにじ"_s;
    // The hour 0 that 午前 and 午後 begin with.
    QTest::newRow("0:00 is れいじ") << 0 << 0 << u"れいじ"_s;
    QTest::newRow("0:30") << 0 << 30 << u"れいじ さんじゅっぷん"_s;
    // Every last digit of the minutes.
    QTest::newRow("1 minute") << 3 << 1 << u"さんじ いっぷん"_s;
    QTest::newRow("2 minutes") << 3 << 2 << u"さんじ にふん"_s;
    QTest::newRow("3 minutes") << 3 << 3 << u"さんじ さんぷん"_s;
    QTest::newRow("4 minutes") << 3 << 4 << u"さんじ よんぷん"_s;
    QTest::newRow("5 minutes") << 3 << 5 << u"さんじ ごふん"_s;
    QTest::newRow("6 minutes") << 3 << 6 << u"さんじ ろっぷん"_s;
    QTest::newRow("7 minutes") << 3 << 7 << u"さんじ ななふん"_s;
    QTest::newRow("8 minutes: 10:08") << 10 << 8 << u"じゅうじ はっぷん"_s;
    QTest::newRow("9 minutes") << 3 << 9 << u"さんじ きゅうふん"_s;
    // The whole tens, and tens with a last digit.
    QTest::newRow("10 minutes") << 1 << 10 << u"いちじ じゅっぷん"_s;
    QTest::newRow("20 minutes") << 1 << 20 << u"いちじ にじゅっぷん"_s;
    QTest::newRow("30 minutes") << 1 << 30 << u"いちじ さんじゅっぷん"_s;
    QTest::newRow("40 minutes") << 1 << 40 << u"いちじ よんじゅっぷん"_s;
    QTest::newRow("50 minutes") << 1 << 50 << u"いちじ ごじゅっぷん"_s;
    // Before a last digit the ten keeps its full じゅう: 11 is じゅういっぷん, where 10 alone is じゅっぷん.
    QTest::newRow("11 minutes") << 7 << 11 << u"しちじ じゅういっぷん"_s;
    QTest::newRow("25 minutes") << 9 << 25 << u"くじ にじゅうごふん"_s;
    QTest::newRow("48 minutes") << 4 << 48 << u"よじ よんじゅうはっぷん"_s;
    QTest::newRow("59 minutes") << 12 << 59 << u"じゅうにじ ごじゅうきゅうふん"_s;
}

void TestReading::timeOfDay() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(QString, reading);
    // No HalfPast is passed, so the half-past rows here expect さんじゅっぷん and not はん.
    QCOMPARE(timeReading(ji, fun), reading);
}

// Builds the expected words for 12 × 60 = 720 times from the tables. Hour 0 is not among them,
// because kHours starts at 1; its readings are checked by literal rows.
void TestReading::everyTimeOfTheDialReadsByTheRules() {
    // One or more hiragana, long-vowel marks or spaces from start to end, so an empty reading
    // fails, and so does one with a digit or a kanji left in it.
    static const QRegularExpression kanaOnly(QStringLiteral("^[\\x{3041}-\\x{3096}ー ]+$"));
    for (int ji = 1; ji <= 12; ++ji) {
        for (int fun = 0; fun < 60; ++fun) {
            const QString r = timeReading(ji, fun);
            const QString at = QStringLiteral("%1:%2 reads %3").arg(ji).arg(fun).arg(r);
            QVERIFY2(kanaOnly.match(r).hasMatch(), qPrintable(at));
            const QStringList words = r.split(u' ');
            // This has to come before words[1] is read: QCOMPARE leaves the test on a mismatch, so
            // a reading without its minute word cannot cause an index past the end. A doubled
            // space fails here too, as split() keeps the empty part between.
            QCOMPARE(words.size(), fun == 0 ? 1 : 2);
            QVERIFY2(words[0] == kHours[ji - 1], qPrintable(at));
            if (fun == 0)
                continue;
            const int tens = fun / 10, ones = fun % 10;
            // The whole tens are picked first, and fun == 0 has already been skipped, so tens is
            // at least 1 there and the index cannot be -1. 40 gives kWholeTens[3], 8 gives
            // kOnes[7], and 48 gives kTens[3] + kOnes[7], よんじゅうはっぷん.
            const QString minute = ones == 0   ? kWholeTens[tens - 1]
                                   : tens == 0 ? kOnes[ones - 1]
                                               : kTens[tens - 1] + kOnes[ones - 1];
            QVERIFY2(words[1] == minute, qPrintable(at + QStringLiteral(", not ") + minute));
        }
    }
}

void TestReading::halfPastWithHan_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<QString>("reading");
    QTest::newRow("3:30 is さんじはん, one word") << 3 << 30 << u"さんじはん"_s;
    QTest::newRow("4:30 keeps よじ") << 4 << 30 << u"よじはん"_s;
    QTest::newRow("7:30 keeps しちじ") << 7 << 30 << u"しちじはん"_s;
    QTest::newRow("9:30 keeps くじ") << 9 << 30 << u"くじはん"_s;
    QTest::newRow("12:30") << 12 << 30 << u"じゅうにじはん"_s;
    // The sweep in hanChangesHalfPastAlone() starts at hour 1, so this row is what checks はん with
    // れいじ.
    QTest::newRow("0:30, half past noon or midnight, is れいじはん") << 0 << 30 << u"れいじはん"_s;
    // 29 and 31 stand on either side of the half hour, to show that はん belongs to minute 30
    // exactly and not to times near it.
    QTest::newRow("3:29 keeps its minutes") << 3 << 29 << u"さんじ にじゅうきゅうふん"_s;
    QTest::newRow("3:31 keeps its minutes") << 3 << 31 << u"さんじ さんじゅういっぷん"_s;
    QTest::newRow("3:00 is the hour alone") << 3 << 0 << u"さんじ"_s;
}

void TestReading::halfPastWithHan() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(QString, reading);
    QCOMPARE(timeReading(ji, fun, HalfPast::Han), reading);
}

// At minute 30 the Han reading is held against the hour table plus はん; at the other 59 minutes it
// must equal the Minutes reading, whose own words are checked in the earlier sweep.
void TestReading::hanChangesHalfPastAlone() {
    for (int ji = 1; ji <= 12; ++ji) {
        for (int fun = 0; fun < 60; ++fun) {
            const QString han = timeReading(ji, fun, HalfPast::Han);
            const QString minutes = timeReading(ji, fun, HalfPast::Minutes);
            const QString at = QStringLiteral("%1:%2 reads %3").arg(ji).arg(fun).arg(han);
            if (fun == 30)
                QVERIFY2(han == kHours[ji - 1] + u"はん"_s, qPrintable(at));
            else
                QVERIFY2(han == minutes, qPrintable(at));
        }
    }
    // Without the choice, half past is read by its minutes.
    QCOMPARE(timeReading(3, 30), u"さんじ さんじゅっぷん"_s);
}

void TestReading::elapsed_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("reading");
    // Zero minutes still gives a word here, ぜろふん, while the time of day leaves out a zero minute.
    QTest::newRow("nothing yet") << 0 << u"ぜろふん"_s;
    QTest::newRow("one minute") << 1 << u"いっぷん"_s;
    QTest::newRow("59 minutes") << 59 << u"ごじゅうきゅうふん"_s;
    QTest::newRow("a whole hour, no minutes said") << 60 << u"いちじかん"_s;
    QTest::newRow("an hour and ten minutes") << 70 << u"いちじかん じゅっぷん"_s;
    // Same text as the row for 70: a negative count is read by its size.
    QTest::newRow("moved back shows no sign") << -70 << u"いちじかん じゅっぷん"_s;
    QTest::newRow("two hours") << 120 << u"にじかん"_s;
    QTest::newRow("four hours is よじかん") << 240 << u"よじかん"_s;
    QTest::newRow("seven hours is しちじかん") << 420 << u"しちじかん"_s;
    QTest::newRow("nine hours is くじかん") << 540 << u"くじかん"_s;
    // 750 is 12 × 60 + 30. An elapsed half hour is read by its minutes, not as はん.
    QTest::newRow("twelve hours and a half") << 750 << u"じゅうにじかん さんじゅっぷん"_s;
    // Hours are not folded into days.
    QTest::newRow("13 hours") << 13 * 60 << u"じゅうさんじかん"_s;
    // The forms よ, しち and く hold for the last digit of larger hour counts as well, as this row and
    // those for 17, 19, 24 and 99 show.
    QTest::newRow("14 hours") << 14 * 60 << u"じゅうよじかん"_s;
    QTest::newRow("17 hours") << 17 * 60 << u"じゅうしちじかん"_s;
    QTest::newRow("19 hours") << 19 * 60 << u"じゅうくじかん"_s;
    QTest::newRow("20 hours") << 20 * 60 << u"にじゅうじかん"_s;
    QTest::newRow("24 hours") << 24 * 60 << u"にじゅうよじかん"_s;
    QTest::newRow("25 hours, 1500 minutes") << 1500 << u"にじゅうごじかん"_s;
    // Both nines in one word: きゅう before じゅう, but く before じかん.
    QTest::newRow("99 hours") << 99 * 60 << u"きゅうじゅうくじかん"_s;
    QTest::newRow("100 hours") << 100 * 60 << u"ひゃくじかん"_s;
    QTest::newRow("300 hours: びゃく") << 300 * 60 << u"さんびゃくじかん"_s;
    QTest::newRow("600 hours: ぴゃく") << 600 * 60 << u"ろっぴゃくじかん"_s;
    QTest::newRow("800 hours: ぴゃく") << 800 * 60 << u"はっぴゃくじかん"_s;
    QTest::newRow("1000 hours") << 1000 * 60 << u"せんじかん"_s;
    QTest::newRow("3000 hours: ぜん") << 3000 * 60 << u"さんぜんじかん"_s;
    QTest::newRow("8000 hours: っせん") << 8000 * 60 << u"はっせんじかん"_s;
    QTest::newRow("10000 hours") << 10000 * 60 << u"いちまんじかん"_s;
    // 600000001 minutes, which still fits a 32-bit int. A thousand before まん is いっせん, where 1000
    // hours alone is せん; the odd minute checks that the minute word still follows so long an hour
    // word.
    QTest::newRow("ten million hours: いっせんまん")
        << 10000000 * 60 + 1 << u"いっせんまんじかん いっぷん"_s;
    // 2147483647 is 35791394 × 60 + 7. The hours split at まん into 3579 and 1394, and the thousand
    // after まん is plain せん.
    QTest::newRow("the largest count")
        << 2147483647
        << u"さんぜんごひゃくななじゅうきゅうまんせんさんびゃくきゅうじゅうよじかん ななふん"_s;
    // Its size, 2147483648, is one more than an int can hold, so the sign cannot be dropped by
    // negating the int; the reading must end in 8 minutes, not 7. The LL keeps the literal in
    // range until the minus sign is applied.
    QTest::newRow("the least count, without its sign")
        << int(-2147483648LL)
        << u"さんぜんごひゃくななじゅうきゅうまんせんさんびゃくきゅうじゅうよじかん はっぷん"_s;
}

void TestReading::elapsed() {
    QFETCH(int, minutes);
    QFETCH(QString, reading);
    QCOMPARE(elapsedReading(minutes), reading);
}

QTEST_GUILESS_MAIN(TestReading)
#include "tst_reading.moc"
