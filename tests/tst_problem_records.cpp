// SPDX-License-Identifier: GPL-3.0-or-later
// The problems file: its rows as a spreadsheet reads them, read back, damaged
// rows skipped in time linear in the file, and which times a child misses most.
#include "quiz/missed_times.h"
#include "quiz/problem_records.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The header row as a spreadsheet shows it, written out here by hand.
const QByteArray kHeader = "\xEF\xBB\xBF"
                           "日付,時刻,なまえ,問題の種類,出題のしかた,問題の時刻,答え,はじめで正解,"
                           "秒,ヒント\r\n";

// Builds a record with fixed date, type and seconds, so a test names just what matters to it.
// Answers go in the order given, the wrong ones first and the right one last.
ProblemRecord problem(ClockTime asked, QList<ClockTime> answers, QList<HintKind> hints = {},
                      QuizTask task = QuizTask::Reading, const QString &name = u"はなこ"_s) {
    ProblemRecord r;
    r.when = QDateTime(QDate(2024, 7, 3), QTime(14, 5, 9));
    r.name = name;
    r.task = task;
    r.type = 2;
    r.asked = asked;
    // A single answer means it was right at once. This has to be read before the list is moved
    // into the record on the next line, since a moved-from list can no longer be counted on for
    // its size.
    r.rightAtFirstTry = answers.size() == 1;
    r.answers = std::move(answers);
    r.seconds = 12;
    r.hints = std::move(hints);
    return r;
}

} // namespace

Q_DECLARE_METATYPE(ProblemRecord)
Q_DECLARE_METATYPE(QList<ProblemRecord>)
Q_DECLARE_METATYPE(QList<MissedCount>)

class TestProblemRecords : public QObject {
    Q_OBJECT
private slots:
    void rowIsWrittenAsASpreadsheetReadsIt_data();
    void rowIsWrittenAsASpreadsheetReadsIt();
    void rowsComeBackAsTheyWere();
    void damagedRowsAreSkippedAndCounted_data();
    void damagedRowsAreSkippedAndCounted();
    void quotesThatRunOnAreReadInLinearTime();
    void mostMissedFirst_data();
    void mostMissedFirst();
};

void TestProblemRecords::rowIsWrittenAsASpreadsheetReadsIt_data() {
    QTest::addColumn<ProblemRecord>("record");
    QTest::addColumn<QByteArray>("row");

    // The expected bytes are spelled out rather than built, so a change of format fails here.
    // Minutes take two digits, 3:05, and with no hint the row still ends in a comma, which keeps
    // the tenth field present but empty.
    QTest::newRow("read right at the first try, no hint")
        << problem({3, 5}, {{3, 5}})
        << QByteArray("2024-07-03,14:05:09,はなこ,読む,１分きざみ,3:05,3:05,1,12,\r\n");
    ProblemRecord set =
        problem({12, 0}, {{6, 0}, {12, 0}}, {HintKind::Swapped}, QuizTask::SettingHands, u"ゆい"_s);
    // Type and seconds are changed from the helper's 2 and 12, so their columns are seen to follow
    // the record. Two answers make the first-try column 0.
    set.type = 0;
    set.seconds = 40;
    QTest::newRow("hands set twice: both times, the hint by its column's name")
        << set
        << QByteArray("2024-07-03,14:05:09,ゆい,合わせる,正時,12:00,6:00 / 12:00,0,40,反対\r\n");
    // Four wrong answers, four hints, and the right answer last. The repeated 4:04 is written
    // twice: answers are a history, not a set.
    QTest::newRow("every hint by its own name, in the order shown")
        << problem({4, 20}, {{5, 20}, {4, 4}, {4, 4}, {8, 20}, {4, 20}},
                   {HintKind::NotYetNextHour, HintKind::MinuteNumeral, HintKind::Swapped,
                    HintKind::BetweenNumerals})
        << QByteArray("2024-07-03,14:05:09,はなこ,読む,１分きざみ,4:20,5:20 / 4:04 / 4:04 / 8:20 / "
                      "4:20,0,12,まだ / 長い針の数字 / 反対 / あいだ\r\n");
    QTest::newRow("minutes typed past 59 stay as typed")
        << problem({3, 5}, {{3, 123}, {3, 5}})
        << QByteArray("2024-07-03,14:05:09,はなこ,読む,１分きざみ,3:05,3:123 / 3:05,0,12,\r\n");
    // The guard is an apostrophe written before the name, which keeps a spreadsheet from working
    // the cell out as a formula. It belongs to the file alone, and reading the row back has to
    // take it off again.
    QTest::newRow("a full-width equals sign is guarded as a formula")
        << problem({3, 5}, {{3, 5}}, {}, QuizTask::Reading, u"＝SUM(A1)"_s)
        << QByteArray("2024-07-03,14:05:09,'＝SUM(A1),読む,１分きざみ,3:05,3:05,1,12,\r\n");
    QTest::newRow("a name with a comma is quoted")
        << problem({3, 5}, {{3, 5}}, {}, QuizTask::Reading, u"a,b"_s)
        << QByteArray("2024-07-03,14:05:09,\"a,b\",読む,１分きざみ,3:05,3:05,1,12,\r\n");
}

void TestProblemRecords::rowIsWrittenAsASpreadsheetReadsIt() {
    QFETCH(ProblemRecord, record);
    QFETCH(QByteArray, row);
    QCOMPARE(problemRecordRow(record), row);
    // Compared for each data row, though it depends on none of them: the three bytes of the byte
    // order mark, then the column names that the rows' ten fields sit under.
    QCOMPARE(problemRecordsPreamble(), kHeader);
}

void TestProblemRecords::rowsComeBackAsTheyWere() {
    // The names are picked for the writer's guard and quoting: an empty one, one that already
    // starts with an apostrophe and holds a comma and quotes, and one that starts with a
    // full-width plus. The name's own apostrophe must survive when a guard is taken off.
    QList<ProblemRecord> rows{
        problem({3, 5}, {{3, 5}}),
        problem({12, 0}, {{6, 0}, {12, 0}}, {HintKind::Swapped}, QuizTask::SettingHands, {}),
        problem({11, 59}, {{12, 59}, {11, 59}}, {HintKind::NotYetNextHour}, QuizTask::Reading,
                u"'@x, \"y\""_s),
        problem({1, 0}, {{1, 0}}, {}, QuizTask::Reading, u"＋－＠"_s),
    };
    // No type chosen has to come back as -1 too, and not as a damaged row.
    rows[1].type = -1;
    QByteArray bytes = problemRecordsPreamble();
    for (const ProblemRecord &r : rows)
        bytes += problemRecordRow(r);
    const ProblemRecordsRead read = parseProblemRecords(bytes);
    QCOMPARE(read.damaged, 0);
    QCOMPARE(read.records.size(), rows.size());
    // The whole record is compared, not only the name; the name is just what a failure prints to
    // tell which row it was.
    for (qsizetype i = 0; i < rows.size(); ++i)
        QVERIFY2(read.records[i] == rows[i], qPrintable(read.records[i].name));
}

void TestProblemRecords::damagedRowsAreSkippedAndCounted_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("damaged");

    const QByteArray good = "2024-07-03,14:05:09,a,読む,正時,3:00,3:00,1,5,\r\n";
    // mid(3) drops the three bytes of the mark, and the replace turns the line ends to LF. Headers
    // and blank lines are passed over without being counted as damaged, wherever they stand.
    QTest::newRow("LF line ends, no mark, a second header and blank lines")
        << QByteArray(kHeader.mid(3) + good + "\n" + kHeader.mid(3) + good).replace("\r\n", "\n")
        << 2 << 0;
    // Without its last comma the row has nine fields, and with one more it has eleven. An empty
    // hint field still counts, so both are damaged.
    QTest::newRow("a field too few, a field too many")
        << QByteArray(good + "2024-07-03,14:05:09,a,読む,正時,3:00,3:00,1,5\r\n" +
                      "2024-07-03,14:05:09,a,読む,正時,3:00,3:00,1,5,,\r\n")
        << 1 << 2;
    QTest::newRow("times no problem asks: 13 o'clock, 60 minutes, one digit of minutes")
        << QByteArray("2024-07-03,14:05:09,a,読む,正時,13:00,13:00,1,5,\r\n"
                      "2024-07-03,14:05:09,a,読む,正時,3:60,3:60,1,5,\r\n"
                      "2024-07-03,14:05:09,a,読む,正時,3:5,3:5,1,5,\r\n" +
                      good)
        << 1 << 3;
    QTest::newRow("an answer that is no time, an empty answer, a leading zero")
        << QByteArray("2024-07-03,14:05:09,a,読む,正時,3:00,three,1,5,\r\n"
                      "2024-07-03,14:05:09,a,読む,正時,3:00,,1,5,\r\n"
                      "2024-07-03,14:05:09,a,読む,正時,3:00,03:00,1,5,\r\n" +
                      good)
        << 1 << 3;
    // The first-try column and the number of answers tell the same thing twice, and a row where
    // they disagree is not believed: 1 goes with exactly one answer, 0 with two or more.
    QTest::newRow("right at the first try with two answers, wrong at first with one")
        << QByteArray("2024-07-03,14:05:09,a,読む,正時,3:00,4:00 / 3:00,1,5,\r\n"
                      "2024-07-03,14:05:09,a,読む,正時,3:00,3:00,0,5,\r\n" +
                      good)
        << 1 << 2;
    QTest::newRow("a first try neither 1 nor 0, seconds that are no count")
        << QByteArray("2024-07-03,14:05:09,a,読む,正時,3:00,3:00,2,5,\r\n"
                      "2024-07-03,14:05:09,a,読む,正時,3:00,3:00,1,-5,\r\n" +
                      good)
        << 1 << 2;
    // A hint can only follow a wrong answer. In 4:00 / 3:00 one answer is wrong, so one hint is
    // the limit and two make the row damaged.
    QTest::newRow("a hint of no such name, more hints than wrong answers")
        << QByteArray("2024-07-03,14:05:09,a,読む,正時,3:00,4:00 / 3:00,0,5,ヒント「まだ」\r\n"
                      "2024-07-03,14:05:09,a,読む,正時,3:00,4:00 / 3:00,0,5,まだ / まだ\r\n" +
                      good)
        << 1 << 2;
    // 2024 is a leap year, so February has a 29th but no 30th: the date must exist in the calendar
    // and not merely have the right shape.
    QTest::newRow("no such task, problem times, date or time of day")
        << QByteArray("2024-07-03,14:05:09,a,書く,正時,3:00,3:00,1,5,\r\n"
                      "2024-07-03,14:05:09,a,読む,毎秒,3:00,3:00,1,5,\r\n"
                      "2024-02-30,14:05:09,a,読む,正時,3:00,3:00,1,5,\r\n"
                      "2024-07-03,25:05:09,a,読む,正時,3:00,3:00,1,5,\r\n" +
                      good)
        << 1 << 4;
    // Thirty bytes end after the first of the three bytes of 正, so the tear also leaves half a
    // character behind.
    QTest::newRow("a last row torn part-way") << QByteArray(good + good.left(30)) << 1 << 1;
    // Cutting two bytes turns 15 into 1, which is still a good number of seconds. Only the missing
    // comma, nine fields for ten, shows that the row was torn.
    QTest::newRow("a last row torn inside its seconds")
        << QByteArray(good + "2024-07-03,14:05:09,a,読む,正時,3:00,3:00,1,15,").chopped(2) << 1
        << 1;
    // Only the row with the open quote is lost, and reading goes on at the next line. If the quote
    // ran to the end of the file, one row would be read here instead of three.
    QTest::newRow("an open quote does not swallow the rows after it")
        << QByteArray(good + "2024-07-03,14:05:09,\"ta\r\n" + good + good) << 3 << 1;
}

void TestProblemRecords::damagedRowsAreSkippedAndCounted() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, read);
    QFETCH(int, damaged);
    const ProblemRecordsRead r = parseProblemRecords(bytes);
    QCOMPARE(r.records.size(), read);
    QCOMPARE(r.damaged, damaged);
}

void TestProblemRecords::quotesThatRunOnAreReadInLinearTime() {
    // Each line opens a quote that the next one closes, so that read to its
    // end a row would run to the end of the file, and again from every line:
    // a megabyte of them would take hours.
    const QByteArray good = "2024-07-03,14:05:09,a,読む,正時,3:00,3:00,1,5,\r\n";
    // Five bytes a line make a million bytes. The good row comes last, so it is found only if the
    // reader gets through all the others.
    const QByteArray bytes = QByteArray("a\",\"\n").repeated(200'000) + good;
    const ProblemRecordsRead r = parseProblemRecords(bytes);
    QCOMPARE(r.records.size(), 1);
    // How many damaged rows these lines make is left open; the test asks that some are counted and
    // that the reading ends. No time is measured, so a slow reader shows as a test that runs on.
    QVERIFY(r.damaged > 0);
}

void TestProblemRecords::mostMissedFirst_data() {
    QTest::addColumn<QList<ProblemRecord>>("records");
    QTest::addColumn<QList<MissedCount>>("counts");
    using K = MissedKind;

    QTest::newRow("no problems: nothing to tell") << QList<ProblemRecord>{} << QList<MissedCount>{};
    // A count holds the kind, the problems asked and the problems missed. A kind of time that was
    // asked but never missed is still listed, with 0.
    QTest::newRow("a one-minute time missed, the hour not: the one-minute first")
        << QList<ProblemRecord>{problem({3, 0}, {{3, 0}}), problem({3, 27}, {{3, 28}, {3, 27}})}
        << QList<MissedCount>{{K::OneMinute, 1, 1}, {K::OnTheHour, 1, 0}};
    QTest::newRow("half past is a kind of its own, not a five-minute time")
        << QList<ProblemRecord>{problem({3, 30}, {{3, 31}, {3, 30}}), problem({3, 25}, {{3, 25}})}
        << QList<MissedCount>{{K::HalfPast, 1, 1}, {K::FiveMinutes, 1, 0}};
    // One of one on the hour is 100 per cent; two of four one-minute times is 50. The hour goes
    // first although fewer were missed.
    QTest::newRow("the larger share first, not the larger count")
        << QList<ProblemRecord>{problem({3, 0}, {{4, 0}, {3, 0}}),
                                problem({3, 27}, {{3, 28}, {3, 27}}),
                                problem({3, 28}, {{3, 29}, {3, 28}}), problem({3, 29}, {{3, 29}}),
                                problem({3, 31}, {{3, 31}})}
        << QList<MissedCount>{{K::OnTheHour, 1, 1}, {K::OneMinute, 4, 2}};
    // 11:05 counts under two kinds, and so does 12:00, so the totals add up to more than the three
    // problems. Five minutes and near twelve tie at one of two, and the five minutes go first.
    QTest::newRow("near 12 counts 11 and 12 o'clock beside their minutes")
        << QList<ProblemRecord>{problem({11, 5}, {{11, 6}, {11, 5}}), problem({12, 0}, {{12, 0}}),
                                problem({3, 5}, {{3, 5}})}
        << QList<MissedCount>{{K::FiveMinutes, 2, 1}, {K::NearTwelve, 2, 1}, {K::OnTheHour, 1, 0}};
    // At 2:50 the minute hand points at the 10 and the hour hand stands near 14 minutes (2 × 5 +
    // 50 / 12). The answer 10:12 counts as swapped, so the match is not to the exact minute.
    QTest::newRow("hands read swapped, found in the answer with no hint shown")
        << QList<ProblemRecord>{problem({2, 50}, {{10, 12}, {2, 50}})}
        << QList<MissedCount>{{K::FiveMinutes, 1, 1}, {K::HandsSwapped, 1, 1}};
    // The total is of problems, not of answers: 4:45 given twice is one miss, and 3:15, read
    // right, still counts among the two asked.
    QTest::newRow("the hour read ahead twice in one problem counts once")
        << QList<ProblemRecord>{problem({3, 45}, {{4, 45}, {4, 45}, {3, 45}}),
                                problem({3, 15}, {{3, 15}})}
        << QList<MissedCount>{{K::FiveMinutes, 2, 1}, {K::NotYetNextHour, 2, 1}};
    // 3:40 for 4:40 is an hour short: its hour hand stands two thirds of the way from 3 to 4,
    // close to the 4, where a child who aims at the numeral puts it.
    QTest::newRow("setting: the hour hand put on the number itself")
        << QList<ProblemRecord>{problem({4, 40}, {{3, 40}, {4, 40}}, {}, QuizTask::SettingHands)}
        << QList<MissedCount>{{K::FiveMinutes, 1, 1}, {K::BetweenNumerals, 1, 1}};
}

void TestProblemRecords::mostMissedFirst() {
    QFETCH(QList<ProblemRecord>, records);
    QFETCH(QList<MissedCount>, counts);
    // The lists are compared in order, so the ranking is checked along with the numbers.
    QCOMPARE(missedTimes(records), counts);
}

// Runs without a GUI application, as the tests here handle only bytes and records and open no
// window.
QTEST_GUILESS_MAIN(TestProblemRecords)
#include "tst_problem_records.moc"
