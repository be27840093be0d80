// SPDX-License-Identifier: GPL-3.0-or-later
// 「にがてを くりかえす」: which of a child's problems count, how much a missed
// kind of time weighs, and the draw that follows from it: the plain draw while
// nothing weighs more, the missed times more often within their bound, never
// the time before again, always within the chosen times.
#include "quiz/problem_records.h"
#include "quiz/repeat_missed.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;

namespace {

ProblemRecord problem(ClockTime asked, bool rightAtFirstTry, const QString &name = u"はなこ"_s,
                      QuizTask task = QuizTask::Reading) {
    ProblemRecord r;
    r.when = QDateTime(QDate(2024, 7, 3), QTime(14, 5, 9));
    r.name = name;
    r.task = task;
    r.type = 2;
    r.asked = asked;
    r.answers = rightAtFirstTry ? QList<ClockTime>{asked} : QList<ClockTime>{{1, 1}, asked};
    r.rightAtFirstTry = rightAtFirstTry;
    r.seconds = 9;
    return r;
}

// `count` problems at `asked`, each missed.
QList<ProblemRecord> missed(ClockTime asked, int count) {
    QList<ProblemRecord> out;
    for (int i = 0; i < count; ++i)
        out.append(problem(asked, false));
    return out;
}

struct Draw {
    ClockTime target;
    ProblemOffsets offsets;
};

Draw drawn(QuizTask task, int type, ClockTime shown, std::optional<ClockTime> previous,
           const MissCounts &misses, std::uint32_t seed) {
    QuizRandom random(seed);
    const ProblemOffsets o = repeatMissedOffsets(task, type, shown, previous, misses, random);
    return {problemTarget(shown, o), o};
}

ProblemOffsets plainOffsets(QuizTask task, int type, ClockTime shown, std::uint32_t seed) {
    QuizRandom random(seed);
    return task == QuizTask::SettingHands ? settingOffsets(type, shown, random)
                                          : problemOffsets(type, shown.fun, random);
}

// A fresh temporary folder that is the current directory while this lives,
// where the clock's files are looked for.
struct InTempDir {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    const bool entered = dir.isValid() && QDir::setCurrent(dir.path());
    ~InTempDir() { QDir::setCurrent(previous); }
};

bool writeFile(const QString &name, const QByteArray &bytes) {
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(QList<ProblemRecord>)
Q_DECLARE_METATYPE(ClockTime)
Q_DECLARE_METATYPE(QuizTask)

class TestRepeatMissed : public QObject {
    Q_OBJECT
private slots:
    void weightOfAKindOfTime_data();
    void weightOfAKindOfTime();
    void historyIsTheChildsNewestOfEachTask();
    void problemsAnsweredSinceJoinTheHistory();
    void nothingMissedDrawsAsThePlainDraw_data();
    void nothingMissedDrawsAsThePlainDraw();
    void missedKindComesMoreOftenWithinItsBound_data();
    void missedKindComesMoreOftenWithinItsBound();
    void drawStaysWithinTheChoiceAndNeverRepeats_data();
    void drawStaysWithinTheChoiceAndNeverRepeats();
    void historyFromTheProblemsFiles();
};

void TestRepeatMissed::weightOfAKindOfTime_data() {
    QTest::addColumn<QList<ProblemRecord>>("problems");
    QTest::addColumn<int>("type");
    QTest::addColumn<ClockTime>("time");
    QTest::addColumn<int>("weight");

    QTest::newRow("no problems: every time weighs one")
        << QList<ProblemRecord>{} << 2 << ClockTime{3, 45} << 1;
    QTest::newRow("right at the first try counts no miss")
        << QList<ProblemRecord>{problem({3, 45}, true), problem({3, 45}, true)} << 2
        << ClockTime{3, 45} << 1;
    QTest::newRow("a miss at 3:45 weighs every :45 by the minute")
        << missed({3, 45}, 1) << 2 << ClockTime{10, 45} << 2;
    QTest::newRow("a miss at 3:45 weighs :45 among the five minutes")
        << missed({3, 45}, 2) << 1 << ClockTime{7, 45} << 3;
    QTest::newRow("a miss at 3:45 leaves the minute beside it alone")
        << missed({3, 45}, 2) << 2 << ClockTime{3, 46} << 1;
    QTest::newRow("on the hour the kind is the hour: a miss at 3:00 weighs 3:00")
        << missed({3, 0}, 2) << 0 << ClockTime{3, 0} << 3;
    QTest::newRow("on the hour another hour is not weighed")
        << missed({3, 0}, 2) << 0 << ClockTime{4, 0} << 1;
    QTest::newRow("a miss at 3:45 does not weigh the hour 3 on the hour")
        << missed({3, 45}, 3) << 0 << ClockTime{3, 0} << 1;
    QTest::newRow("by the minute, a miss at 3:00 weighs every :00")
        << missed({3, 0}, 1) << 2 << ClockTime{8, 0} << 2;
    QTest::newRow("twelve misses weigh no more than three")
        << missed({3, 45}, 12) << 1 << ClockTime{3, 45} << 1 + kMostMissedWeight;
    QTest::newRow("12 o'clock is an hour like the others")
        << missed({12, 0}, 1) << 0 << ClockTime{12, 0} << 2;
}

void TestRepeatMissed::weightOfAKindOfTime() {
    QFETCH(QList<ProblemRecord>, problems);
    QFETCH(int, type);
    QFETCH(ClockTime, time);
    QFETCH(int, weight);
    QCOMPARE(missedWeight(type, time, missCounts(problems)), weight);
}

void TestRepeatMissed::historyIsTheChildsNewestOfEachTask() {
    QList<ProblemRecord> records;
    // The oldest of hers, then the newest 30, another child's in between, and
    // two of hers setting the hands.
    records.append(problem({1, 1}, false));
    for (int i = 0; i < kRepeatMissedProblems; ++i) {
        records.append(problem({2, i}, i % 2 == 0));
        records.append(problem({5, i}, false, u"ゆい"_s));
    }
    records.append(problem({6, 30}, false, u"はなこ"_s, QuizTask::SettingHands));
    records.append(problem({7, 30}, true, u"はなこ"_s, QuizTask::SettingHands));
    // A name with a blank after it is another name in the records.
    records.append(problem({8, 8}, false, u"はなこ "_s));

    const MissedHistory h = missedHistory(records, u"はなこ"_s);
    QCOMPARE(h.name, u"はなこ"_s);
    QCOMPARE(h.reading.size(), kRepeatMissedProblems);
    for (int i = 0; i < kRepeatMissedProblems; ++i)
        QCOMPARE(h.reading[i].asked, (ClockTime{2, i}));
    QCOMPARE(h.settingHands.size(), 2);
    QCOMPARE(h.settingHands[0].asked, (ClockTime{6, 30}));
    QCOMPARE(historyOf(h, QuizTask::SettingHands), h.settingHands);
    QCOMPARE(historyOf(h, QuizTask::Reading), h.reading);

    // The child with no name is a child of their own.
    records.append(problem({9, 9}, false, QString()));
    const MissedHistory noName = missedHistory(records, QString());
    QCOMPARE(noName.reading.size(), 1);
    QCOMPARE(noName.reading[0].asked, (ClockTime{9, 9}));
}

void TestRepeatMissed::problemsAnsweredSinceJoinTheHistory() {
    MissedHistory h = missedHistory(missed({3, 45}, kRepeatMissedProblems), u"はなこ"_s);
    addToHistory(h, problem({4, 10}, false));
    // The oldest goes, the newest is last.
    QCOMPARE(h.reading.size(), kRepeatMissedProblems);
    QCOMPARE(h.reading.back().asked, (ClockTime{4, 10}));
    QCOMPARE(missCounts(h.reading).minutes[45], kRepeatMissedProblems - 1);
    // Another child's problem, and one setting the hands, go elsewhere.
    addToHistory(h, problem({5, 20}, false, u"ゆい"_s));
    addToHistory(h, problem({6, 0}, false, u"はなこ"_s, QuizTask::SettingHands));
    QCOMPARE(h.reading.back().asked, (ClockTime{4, 10}));
    QCOMPARE(h.settingHands.size(), 1);
}

void TestRepeatMissed::nothingMissedDrawsAsThePlainDraw_data() {
    QTest::addColumn<QList<ProblemRecord>>("problems");
    QTest::addColumn<QuizTask>("task");
    QTest::addColumn<int>("type");

    const QList<ProblemRecord> allRight{problem({3, 45}, true), problem({10, 0}, true)};
    QList<ProblemRecord> everyHour;
    for (int h = 1; h <= 12; ++h)
        everyHour += missed({h, 0}, 3);
    for (const QuizTask task : {QuizTask::Reading, QuizTask::SettingHands}) {
        const char *t = task == QuizTask::Reading ? "reading" : "setting";
        for (int type = 0; type <= 2; ++type) {
            QTest::addRow("%s, type %d: no records", t, type)
                << QList<ProblemRecord>{} << task << type;
            QTest::addRow("%s, type %d: every problem right at the first try", t, type)
                << allRight << task << type;
        }
        QTest::addRow("%s, five minutes: misses only at minutes it never asks", t)
            << missed({3, 47}, 3) << task << 1;
        QTest::addRow("%s, on the hour: misses only off the hour", t)
            << missed({3, 45}, 3) << task << 0;
        QTest::addRow("%s, on the hour: every hour missed alike", t) << everyHour << task << 0;
        QTest::addRow("%s, no type chosen, misses", t) << missed({3, 45}, 3) << task << -1;
    }
}

void TestRepeatMissed::nothingMissedDrawsAsThePlainDraw() {
    QFETCH(QList<ProblemRecord>, problems);
    QFETCH(QuizTask, task);
    QFETCH(int, type);
    const MissCounts misses = missCounts(problems);
    // From the random numbers the plain draw takes: the same problems, seed for seed.
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        const ClockTime shown{static_cast<std::int32_t>(seed % 12) + 1,
                              static_cast<std::int32_t>(seed * 7 % 60)};
        QCOMPARE(drawn(task, type, shown, ClockTime{3, 45}, misses, seed).offsets,
                 plainOffsets(task, type, shown, seed));
    }
}

void TestRepeatMissed::missedKindComesMoreOftenWithinItsBound_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<ClockTime>("missedTime");
    QTest::addColumn<int>("kinds"); // the kinds of time of the choice

    QTest::newRow("on the hour, a child who always misses 3:00") << 0 << ClockTime{3, 0} << 12;
    QTest::newRow("five minutes, a child who always misses :45") << 1 << ClockTime{9, 45} << 12;
    QTest::newRow("every minute, a child who always misses :45") << 2 << ClockTime{9, 45} << 60;
}

void TestRepeatMissed::missedKindComesMoreOftenWithinItsBound() {
    QFETCH(int, type);
    QFETCH(ClockTime, missedTime);
    QFETCH(int, kinds);
    const MissCounts misses = missCounts(missed(missedTime, kRepeatMissedProblems));
    const auto kindOf = [type](ClockTime t) { return type == 0 ? t.ji : t.fun; };

    // Many problems of a run, each from the one before, as the quiz sets them.
    std::map<int, int> byKind;
    ClockTime shown{10, 8};
    std::optional<ClockTime> previous;
    const int draws = 400 * kinds;
    for (int i = 0; i < draws; ++i) {
        const Draw d = drawn(QuizTask::Reading, type, shown, previous, misses,
                             static_cast<std::uint32_t>(i) * 2654435761U);
        ++byKind[kindOf(d.target)];
        previous = d.target;
        shown = d.target;
    }
    // Every kind of the choice comes, the missed one most often: up to four
    // times as often as any other (on the hour about three, as 3:00 never
    // follows 3:00), never more.
    QCOMPARE(static_cast<int>(byKind.size()), kinds);
    const int missedCount = byKind[kindOf(missedTime)];
    const double others = double(draws - missedCount) / (kinds - 1);
    const double ratio = missedCount / others;
    QVERIFY2(ratio > 2.8 && ratio < 4.5, qPrintable(QString::number(ratio)));
    for (const auto &[kind, count] : byKind) {
        if (kind != kindOf(missedTime))
            QVERIFY2(count > others * 0.6,
                     qPrintable(QStringLiteral("%1: %2").arg(kind).arg(count)));
    }
}

void TestRepeatMissed::drawStaysWithinTheChoiceAndNeverRepeats_data() {
    QTest::addColumn<QuizTask>("task");
    QTest::addColumn<int>("type");
    QTest::addColumn<ClockTime>("shown");
    QTest::addColumn<ClockTime>("previous");

    // The most missed time is the one before, and the hands still show it.
    QTest::newRow("reading on the hour, 3:00 missed and shown")
        << QuizTask::Reading << 0 << ClockTime{3, 0} << ClockTime{3, 0};
    QTest::newRow("setting on the hour, 3:00 missed and shown")
        << QuizTask::SettingHands << 0 << ClockTime{3, 0} << ClockTime{3, 0};
    QTest::newRow("reading five minutes, 3:45 shown")
        << QuizTask::Reading << 1 << ClockTime{3, 45} << ClockTime{3, 45};
    QTest::newRow("setting every minute, 3:45 shown")
        << QuizTask::SettingHands << 2 << ClockTime{3, 45} << ClockTime{3, 45};
    // The hands moved away since: neither the time before nor the time shown.
    QTest::newRow("reading on the hour, the hands moved from 3:00 to 4:31")
        << QuizTask::Reading << 0 << ClockTime{4, 31} << ClockTime{3, 0};
    QTest::newRow("reading every minute, the hands moved from 3:45 to 10:45")
        << QuizTask::Reading << 2 << ClockTime{10, 45} << ClockTime{3, 45};
    QTest::newRow("setting on the hour, the hands moved from 3:00 to 4:00")
        << QuizTask::SettingHands << 0 << ClockTime{4, 0} << ClockTime{3, 0};
    QTest::newRow("reading five minutes, the hands moved to 12:58")
        << QuizTask::Reading << 1 << ClockTime{12, 58} << ClockTime{3, 45};
}

void TestRepeatMissed::drawStaysWithinTheChoiceAndNeverRepeats() {
    QFETCH(QuizTask, task);
    QFETCH(int, type);
    QFETCH(ClockTime, shown);
    QFETCH(ClockTime, previous);
    // 3:00 and :45 missed every time, and the 4:00 and 1:00 beside them once.
    const MissCounts misses = missCounts(missed({3, 0}, 10) + missed({3, 45}, 10) +
                                         missed({4, 0}, 1) + missed({1, 0}, 1));
    int previousDrawn = 0;
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        const Draw d = drawn(task, type, shown, previous, misses, seed);
        const QString at = QStringLiteral("seed %1: %2:%3")
                               .arg(seed)
                               .arg(d.target.ji)
                               .arg(d.target.fun, 2, 10, QChar(u'0'));
        QVERIFY2(d.target != previous && d.target != shown, qPrintable(at));
        // The hands run as a plain draw's would: whole hours -5..+6, then the
        // minutes of the choice.
        QVERIFY2(d.offsets.hours >= -5 && d.offsets.hours <= 6, qPrintable(at));
        QVERIFY2(d.offsets.minutes >= -30 && d.offsets.minutes <= 30, qPrintable(at));
        if (type == 0)
            QVERIFY2(d.target.fun == 0, qPrintable(at));
        if (type == 1)
            QVERIFY2(d.target.fun % 5 == 0, qPrintable(at));
        previousDrawn += d.target.fun == previous.fun ? 1 : 0;
    }
    // Off the hour, the minute before comes again at other hours.
    if (type != 0)
        QVERIFY(previousDrawn > 0);
}

void TestRepeatMissed::historyFromTheProblemsFiles() {
    InTempDir here;
    QVERIFY(here.entered);
    const QString name = QString::fromLatin1(kProblemRecordsName);
    // No file yet: no history, and the quiz draws as without the option.
    QCOMPARE(readMissedHistory(u"はなこ"_s), (MissedHistory{u"はなこ"_s, {}, {}}));

    // A damaged row among hers is left out; the rows that read count.
    QByteArray file = problemRecordsPreamble();
    file += problemRecordRow(problem({3, 45}, false));
    file += "2024-07-03,14:05:09,はなこ,読む,１分きざみ,3:4";
    file += "\r\n";
    file += problemRecordRow(problem({5, 10}, false, u"ゆい"_s));
    file += problemRecordRow(problem({3, 45}, false, u"はなこ"_s, QuizTask::SettingHands));
    QVERIFY(writeFile(name, file));
    const MissedHistory h = readMissedHistory(u"はなこ"_s);
    QCOMPARE(h.reading.size(), 1);
    QCOMPARE(h.reading[0].asked, (ClockTime{3, 45}));
    QCOMPARE(h.settingHands.size(), 1);

    // What cannot be read at all gives no history.
    QVERIFY(QFile::remove(name));
    QVERIFY(QDir().mkdir(name));
    QCOMPARE(readMissedHistory(u"はなこ"_s), (MissedHistory{u"はなこ"_s, {}, {}}));
}

QTEST_GUILESS_MAIN(TestRepeatMissed)
#include "tst_repeat_missed.moc"
