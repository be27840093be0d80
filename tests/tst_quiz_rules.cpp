// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_size_limit.h"
#include "quiz/answer.h"
#include "quiz/problem.h"
#include "quiz/quiz_state.h"
#include "quiz/results_log.h"
#include "quiz/setting_hands.h"
#include "tiny_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <map>
#include <set>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The time after moving `minutes` on the 12-hour dial, as minutes past 12:00.
int dialMinutes(int ji, int fun) {
    // The remainder turns hour 12 into 0, so 12:58 gives 58 and 1:00 gives 60. For hours 1 to 12
    // and minutes 0 to 59 the result lies in 0 to 719, one number for each time on the dial.
    return (ji % 12) * 60 + fun;
}
// C++ keeps the sign of a negative remainder, hence the second turn of 720. From 2:00 five hours
// back: 120 - 300 = -180, whose remainder is still -180; adding 720 gives 540, which is 9:00.
int movedBy(int ji, int fun, int minutes) {
    return ((dialMinutes(ji, fun) + minutes) % 720 + 720) % 720;
}

// The minute is padded with a zero to two digits and the hour is not, so one o'clock reads "1:00".
// The expected strings in handRunSteps_data are written the same way.
QString clockText(int ji, int fun) {
    return QStringLiteral("%1:%2").arg(ji).arg(fun, 2, 10, QChar(u'0'));
}

// A fresh temporary folder that is the current directory while this lives.
struct InTempDir {
    // The member order matters: the folder must exist before entered is worked out, and previous
    // must be read before the current directory changes. On the way out the destructor body runs
    // before the members go, so the process has left the folder by the time QTemporaryDir removes
    // it.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // False if the folder could not be made or entered. A test checks this before it touches the
    // log, which is opened by its bare name and would otherwise land in whatever directory the
    // test was started from.
    const bool entered = dir.isValid() && QDir::setCurrent(dir.path());
    ~InTempDir() { QDir::setCurrent(previous); }

    // Goes by the folder's own path, not the current directory. The "<missing>" text keeps a file
    // that cannot be opened apart from an empty one in a failed comparison.
    QByteArray read(const QString &name) const {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll();
    }
};

} // namespace

// Follows a quiz from the draw of a problem, through the run of the hands and the judging of an
// answer, to the record in the log. QTest calls each private slot; one ending in _data fills a
// table, and the slot of the same name then runs once per row. The class has no fields, so the
// tests share no state and can run alone or in any order; those that write the log work in a
// temporary folder of their own.
class TestQuizRules : public QObject {
    Q_OBJECT

private slots:
    void fullHourMinuteOffset_data();
    void fullHourMinuteOffset();
    void fiveMinuteTargetsLandOnMarks();
    void hourOffsetIsTheFirstDraw();
    void unknownTypeDrawsNothing();
    void everyTargetEquallyLikely_data();
    void everyTargetEquallyLikely();
    void windowSeedsGiveValidVariedProblems_data();
    void windowSeedsGiveValidVariedProblems();

    void handRunSteps_data();
    void handRunSteps();
    void handRunEndsOnTargetInBoundedTicks();
    void settingTargetIsWhereTheHandsWouldRun();
    void settingTargetIsNeverTheTimeShown_data();
    void settingTargetIsNeverTheTimeShown();
    void settingPromptText_data();
    void settingPromptText();
    void settingMarks_data();
    void settingMarks();

    void hourTrail_data();
    void hourTrail();
    void minuteDigitsBeyond32BitsAreNotTaken();
    void marks_data();
    void marks();
    void score_data();
    void score();

    void recordText_data();
    void recordText();
    void recordTypeTexts_data();
    void recordTypeTexts();
    void firstRecordCreatesFileLaterOnesFollow();
    void unwritableLogKeepsRecordsForLater();
    void recordCutShortIsTakenBackAndKeptWhole_data();
    void recordCutShortIsTakenBackAndKeptWhole();
    void recordCutShortOnAFullFileSystem();
    void tornRecordFromAnEarlierRunKeepsItsOwnLine();
    void logThatIsNoPlainFileIsNotWritten_data();
    void logThatIsNoPlainFileIsNotWritten();
};

// A full-hour problem moves the minute hand to the nearest hour, and the tie at half past goes
// back: minute 30 gives -30, while minute 31 gives +29.
void TestQuizRules::fullHourMinuteOffset_data() {
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("minutes");
    QTest::newRow("on the hour only the hour hand moves") << 0 << 0;
    QTest::newRow("at half past back to the hour") << 30 << -30;
    QTest::newRow("just past half forward to the next hour") << 31 << 29;
    QTest::newRow("at 59 one minute forward") << 59 << 1;
}

void TestQuizRules::fullHourMinuteOffset() {
    QFETCH(int, fun);
    QFETCH(int, minutes);
    // The minute offset follows from the minute shown alone, so it must be the same for every
    // seed. Only the hours vary, within twelve values from -5 to 6, one for each hour of the dial.
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        QuizRandom random(seed);
        const ProblemOffsets o = problemOffsets(0, fun, random);
        QCOMPARE(o.minutes, minutes);
        QVERIFY(o.hours >= -5 && o.hours <= 6);
    }
}

void TestQuizRules::fiveMinuteTargetsLandOnMarks() {
    // From minute 23 the offsets are -28, -23, ..., +27: every one of them occurs.
    std::map<int, int> seen;
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        QuizRandom random(seed);
        const ProblemOffsets o = problemOffsets(1, 23, random);
        // Adding 60 keeps the sum positive for the lowest offset: 23 - 28 + 60 = 55, the mark the
        // hand lands on.
        QCOMPARE((23 + o.minutes + 60) % 5, 0);
        ++seen[o.minutes];
    }
    // With steps of five, -28 to 27 has room for exactly twelve offsets, (27 + 28) / 5 + 1. Twelve
    // different ones between these ends therefore means that none was left out.
    QCOMPARE(int(seen.size()), 12);
    QCOMPARE(seen.begin()->first, -28);
    QCOMPARE(seen.rbegin()->first, 27);
}

void TestQuizRules::hourOffsetIsTheFirstDraw() {
    // A fixed seed gives the same problem again only if the draws keep their order.
    for (std::uint32_t seed : {1u, 77u, 4000000000u}) {
        // The reference makes the two draws by hand, hours first and minutes second. Swapping them
        // inside problemOffsets would still give fair problems, but other ones for the same seed,
        // and this comparison would fail.
        QuizRandom reference(seed);
        const int hours = reference.Random(12) - 5;
        const int minutes = reference.Random(60) - 30;
        QuizRandom random(seed);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping: without them the comma inside would split the macro's arguments.
        QCOMPARE(problemOffsets(2, 17, random), (ProblemOffsets{hours, minutes}));
    }
}

void TestQuizRules::unknownTypeDrawsNothing() {
    // The types tried lie just outside the valid range 0 to 2; -1 is also the value that stands
    // for no type chosen. Both must leave the hands where they are.
    QuizRandom random(5);
    QCOMPARE(problemOffsets(-1, 17, random), (ProblemOffsets{0, 0}));
    QCOMPARE(problemOffsets(3, 17, random), (ProblemOffsets{0, 0}));
}

// The last column is the number of different times a type can ask for: 12 full hours, 12 * 12 =
// 144 marks of five, or 12 * 60 = 720 minutes. It must not depend on the time the hands start
// from.
void TestQuizRules::everyTargetEquallyLikely_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("targets");
    QTest::newRow("full hours from 10:08") << 0 << 10 << 8 << 12;
    QTest::newRow("full hours from 12:45") << 0 << 12 << 45 << 12;
    QTest::newRow("five-minute marks from 10:08") << 1 << 10 << 8 << 144;
    QTest::newRow("five-minute marks from 1:00") << 1 << 1 << 0 << 144;
    QTest::newRow("any minute from 10:08") << 2 << 10 << 8 << 720;
    QTest::newRow("any minute from 6:59") << 2 << 6 << 59 << 720;
}

void TestQuizRules::everyTargetEquallyLikely() {
    QFETCH(int, type);
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, targets);
    const int perTarget = 120;
    std::map<int, int> hits;
    // The number of draws grows with the number of targets so that each one expects 120 hits: 1440
    // draws for the full hours, 86400 for any minute.
    for (std::uint32_t seed = 0; seed < std::uint32_t(targets * perTarget); ++seed) {
        // Unsigned multiplication wraps at 32 bits, and an odd factor maps different numbers to
        // different seeds. The seeds thus stay distinct but are spread out instead of being
        // neighbours.
        QuizRandom random(seed * 2654435761u);
        const ProblemOffsets o = problemOffsets(type, fun, random);
        // Counting by the time reached, not by the pair of offsets, shows whether two pairs fall
        // on the same time and make it more likely than the rest.
        ++hits[movedBy(ji, fun, 60 * o.hours + o.minutes)];
    }
    // The loop below sees only times that were hit at least once, so a time that is never drawn
    // shows up here and nowhere else.
    QCOMPARE(int(hits.size()), targets);
    // With 120 hits expected, the standard deviation is about the square root of 120, roughly 11.
    // The limit lets counts from 55 to 185 pass.
    for (const auto &[target, count] : hits) {
        if (type == 0)
            QCOMPARE(target % 60, 0);
        if (type == 1)
            QCOMPARE(target % 5, 0);
        // About 6 standard deviations either side: a biased draw falls outside.
        QVERIFY2(std::abs(count - perTarget) < 66,
                 qPrintable(QStringLiteral("target %1 hit %2 times").arg(target).arg(count)));
    }
}

void TestQuizRules::windowSeedsGiveValidVariedProblems_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::newRow("full hours from 10:08") << 0 << 10 << 8;
    QTest::newRow("full hours from 12:31") << 0 << 12 << 31;
    QTest::newRow("five-minute marks from 10:08") << 1 << 10 << 8;
    QTest::newRow("any minute from 1:59") << 2 << 1 << 59;
}

// The seeds differ from run to run, so an exact spread cannot be asked for as in
// everyTargetEquallyLikely. What is checked is what must hold for any draw, and then a loose lower
// limit on how many different times came up.
void TestQuizRules::windowSeedsGiveValidVariedProblems() {
    QFETCH(int, type);
    QFETCH(int, ji);
    QFETCH(int, fun);
    // The seed source a window starts with, seeded afresh for every problem as
    // the window does; nothing here fixes it.
    const QuizState window;
    std::set<int> targets;
    for (int i = 0; i < 300; ++i) {
        QuizRandom random(window.seed());
        const ProblemOffsets o = problemOffsets(type, fun, random);
        QVERIFY(o.hours >= -5 && o.hours <= 6);
        QVERIFY(o.minutes >= -30 && o.minutes <= 30);
        const int target = movedBy(ji, fun, 60 * o.hours + o.minutes);
        // The first hour of the dial counts as 0 in movedBy and is written as 12: a target of 45
        // is 12:45, while 60 is 1:00.
        const int hour = target / 60 == 0 ? 12 : target / 60;
        const int minute = target % 60;
        QVERIFY(hour >= 1 && hour <= 12);
        QVERIFY(minute >= 0 && minute <= 59);
        if (type == 0)
            QCOMPARE(minute, 0);
        if (type == 1)
            QCOMPARE(minute % 5, 0);
        targets.insert(target);
    }
    // Twelve full hours at the fewest: 300 problems from a working source
    // find more than half of them, a fixed seed only one.
    QVERIFY2(targets.size() >= 7,
             qPrintable(QStringLiteral("only %1 different targets").arg(targets.size())));
}

void TestQuizRules::handRunSteps_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("shown"); // the time after each tick

    // Even an empty run takes one tick, which changes nothing and reports the end. The caller
    // therefore always gets one time to show.
    QTest::newRow("nothing to run ends on the first tick") << 7 << 25 << 0 << 0 << "7:25";
    QTest::newRow("hours back from 2:00 pass 12")
        << 2 << 0 << -5 << 0 << "1:00 12:00 11:00 10:00 9:00";
    QTest::newRow("hours forward pass 12 to 1") << 11 << 30 << 2 << 0 << "12:30 1:30";
    QTest::newRow("minutes back across the hour from 3:02")
        << 3 << 2 << 0 << -4 << "3:01 3:00 2:59 2:58";
    QTest::newRow("minutes forward across 12 from 12:58")
        << 12 << 58 << 0 << 3 << "12:59 1:00 1:01";
    // The first tick moves only the hour, 10:10 to 11:10. The second makes the last hour step to
    // 12:10 and the first minute step to 12:09 together, and two more ticks reach 12:07: 2 + 3 - 1
    // = 4 ticks.
    QTest::newRow("last hour step shares its tick with the first minute step")
        << 10 << 10 << 2 << -3 << "11:10 12:09 12:08 12:07";
    // With a single hour to go, the hour and the first minute share the very first tick: 1:55 goes
    // to 12:55 and on to 12:56. The minutes then carry the hour from 12 to 1.
    QTest::newRow("backward hours then forward minutes")
        << 1 << 55 << -1 << 6 << "12:56 12:57 12:58 12:59 1:00 1:01";
    QTest::newRow("full hour from minute 31 carries the hour")
        << 4 << 31 << 0 << 29
        << "4:32 4:33 4:34 4:35 4:36 4:37 4:38 4:39 4:40 4:41 4:42 4:43 4:44 "
           "4:45 4:46 4:47 4:48 4:49 4:50 4:51 4:52 4:53 4:54 4:55 4:56 4:57 "
           "4:58 4:59 5:00";
}

void TestQuizRules::handRunSteps() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(QString, shown);

    HandRun run{ji, fun, hours, minutes};
    QStringList seen;
    bool ended = false;
    // The limit of 100 turns a run that never ends into a failed comparison instead of a hang. The
    // longest row needs 29 ticks.
    while (!ended && seen.size() < 100) {
        // The step changes run in place and returns true on the tick that finishes it, so the time
        // is noted after the call and the last tick is included.
        ended = stepHandRun(run);
        seen << clockText(run.ji, run.fun);
    }
    QCOMPARE(seen.join(u' '), shown);
    // The offsets count down to zero as the hands move; anything left over would mean that the end
    // was reported too early.
    QCOMPARE(run.hours, 0);
    QCOMPARE(run.minutes, 0);
}

void TestQuizRules::handRunEndsOnTargetInBoundedTicks() {
    // Every offset any problem type can draw, from times around the dial.
    for (int ji : {1, 6, 12}) {
        for (int fun : {0, 1, 29, 30, 31, 58, 59}) {
            for (int h = -5; h <= 6; ++h) {
                for (int m = -30; m <= 30; ++m) {
                    HandRun run{ji, fun, h, m};
                    // Starts at 1 because the call that returns true is a tick too, yet does not
                    // pass through the loop body. The limit of 40 lies above the longest run, 6 +
                    // 30 - 1 = 35 ticks.
                    int ticks = 1;
                    while (!stepHandRun(run) && ticks <= 40)
                        ++ticks;
                    const int H = std::abs(h);
                    const int M = std::abs(m);
                    // Hours and minutes share one tick when both are there: 6 hours and -30
                    // minutes take 35 ticks. With only one of them the larger count is the whole
                    // run, and the 1 covers the run with neither.
                    const int expected = H && M ? H + M - 1 : std::max({H, M, 1});
                    QCOMPARE(ticks, expected);
                    QCOMPARE(dialMinutes(run.ji, run.fun), movedBy(ji, fun, 60 * h + m));
                    QVERIFY(run.ji >= 1 && run.ji <= 12);
                    QVERIFY(run.fun >= 0 && run.fun <= 59);
                }
            }
        }
    }
}

void TestQuizRules::settingTargetIsWhereTheHandsWouldRun() {
    // Setting the hands asks for the time the reading quiz would run them to.
    for (int ji = 1; ji <= 12; ++ji) {
        for (int fun : {0, 1, 29, 30, 31, 58, 59}) {
            for (int h = -5; h <= 6; ++h) {
                for (int m = -30; m <= 30; ++m) {
                    HandRun run{ji, fun, h, m};
                    while (!stepHandRun(run)) {
                    }
                    // The target is worked out in one go from the start time and the offsets, and
                    // must agree with the step-by-step run, also in how the hour is written: 10:30
                    // with 2 hours and 30 minutes is 1:00, not 13:00.
                    const ClockTime target = problemTarget({ji, fun}, {h, m});
                    QCOMPARE(target.ji, run.ji);
                    QCOMPARE(target.fun, run.fun);
                }
            }
        }
    }
}

void TestQuizRules::settingTargetIsNeverTheTimeShown_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fun");
    // Times at which a draw of no hours and no minutes can happen.
    QTest::newRow("on the hour, from a full hour") << int(ProblemType::FullHour) << 0;
    QTest::newRow("on the hour, from a mark of five") << int(ProblemType::FiveMinutes) << 20;
    QTest::newRow("any minute") << int(ProblemType::AnyMinute) << 37;
}

void TestQuizRules::settingTargetIsNeverTheTimeShown() {
    // Issue 16: a child asked for the time the hands already show had nothing
    // to do but press できた. Over many seeds, the draws that would give it
    // are drawn again, and the targets stay of the chosen kind.
    QFETCH(int, type);
    QFETCH(int, fun);
    const ClockTime shown{7, fun};
    int redrawn = 0;
    // The rarest case sets the number of seeds: for any minute one draw in 720 gives the time
    // shown, so 20000 seeds should meet it about 28 times.
    for (std::uint32_t seed = 0; seed < 20000; ++seed) {
        // This generator only counts: it tells whether the plain draw for the seed would have
        // asked for the time shown.
        QuizRandom plain(seed);
        if (problemTarget(shown, problemOffsets(type, fun, plain)) == shown)
            ++redrawn;
        // A second generator starts from the same seed, because the first has already moved on.
        // settingOffsets thus faces the very draw that was just looked at.
        QuizRandom random(seed);
        const ClockTime target = problemTarget(shown, settingOffsets(type, shown, random));
        QVERIFY2(target != shown, qPrintable(QString::number(seed)));
        if (type == int(ProblemType::FullHour))
            QCOMPARE(target.fun, 0);
        else if (type == int(ProblemType::FiveMinutes))
            QCOMPARE(target.fun % 5, 0);
    }
    // The seeds did meet the time shown, so the redrawing was put to the test.
    QVERIFY(redrawn > 0);
}

void TestQuizRules::settingPromptText_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("quarter past") << 3 << 15 << u"3時15分に あわせましょう"_s;
    QTest::newRow("on the hour: no minutes") << 3 << 0 << u"3時に あわせましょう"_s;
    QTest::newRow("twelve, five past: no leading zero") << 12 << 5 << u"12時5分に あわせましょう"_s;
    QTest::newRow("a minute to the hour") << 1 << 59 << u"1時59分に あわせましょう"_s;
}

void TestQuizRules::settingPromptText() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    // QTEST looks up the expected text in the named column itself, which is why prompt has no
    // QFETCH.
    QTEST(settingPrompt({ji, fun}), "prompt");
}

// QTime merely carries an hour and a minute in one column here; the hours are those of the dial, 1
// to 12, with noon as 12:00. The mark for a wrong time stands two units further right than the
// circle, at 8 instead of 6.
void TestQuizRules::settingMarks_data() {
    QTest::addColumn<QTime>("set");
    QTest::addColumn<QTime>("target");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("left");
    // Over the target's words: the circle, or the tick a little to its right.
    QTest::newRow("on the very minute") << QTime(3, 15) << QTime(3, 15) << true << 6;
    QTest::newRow("a minute short") << QTime(3, 14) << QTime(3, 15) << false << 8;
    QTest::newRow("the right minute an hour off") << QTime(4, 15) << QTime(3, 15) << false << 8;
    QTest::newRow("twelve o'clock") << QTime(12, 0) << QTime(12, 0) << true << 6;
}

void TestQuizRules::settingMarks() {
    QFETCH(QTime, set);
    QFETCH(QTime, target);
    const AnswerMark m = judgeSetting({set.hour(), set.minute()}, {target.hour(), target.minute()});
    QTEST(m.right, "right");
    QTEST(m.leftUnits, "left");
}

// The trail is the text typed so far. It gives an hour only if it consists of plain digits and the
// value fits in 32 bits; how large an hour makes sense is left to the judging, so 15 is read here
// and marked wrong in marks.
void TestQuizRules::hourTrail_data() {
    QTest::addColumn<QString>("trail");
    QTest::addColumn<int>("hour"); // -1: no value

    QTest::newRow("nothing typed") << "" << -1;
    QTest::newRow("one digit") << "3" << 3;
    QTest::newRow("leading zero") << "03" << 3;
    QTest::newRow("two digits") << "15" << 15;
    QTest::newRow("largest 32-bit value") << "2147483647" << 2147483647;
    QTest::newRow("one past 32 bits") << "2147483648" << -1;
    QTest::newRow("far too long") << "99999999999999999999" << -1;
    QTest::newRow("hour already taken") << u"3時"_s << -1;
    QTest::newRow("a sign is not typed") << "-3" << -1;
    QTest::newRow("full-width digit") << u"３"_s << -1;
}

void TestQuizRules::hourTrail() {
    QFETCH(QString, trail);
    QFETCH(int, hour);
    const std::optional<std::int32_t> read = readHour(trail);
    // -1 can stand for no value because a sign in the trail is refused, so no row expects a
    // negative hour.
    QCOMPARE(read.has_value(), hour >= 0);
    if (read)
        QCOMPARE(*read, hour);
}

void TestQuizRules::minuteDigitsBeyond32BitsAreNotTaken() {
    std::int32_t minutes = 0;
    // Each digit is appended as minutes * 10 + d. A refused digit would come back empty, and
    // value() would then throw and fail the test.
    for (int d : {2, 1, 4, 7, 4, 8, 3, 6, 4})
        minutes = appendMinuteDigit(minutes, d).value();
    QCOMPARE(minutes, 214748364);
    // The limit falls between two digits: 214748364 * 10 + 7 is 2147483647, the largest 32-bit
    // value, and with 8 it would be one more. A full number refuses even a 0, since the
    // multiplication alone goes past the limit.
    QCOMPARE(appendMinuteDigit(minutes, 7), std::optional<std::int32_t>(2147483647));
    QCOMPARE(appendMinuteDigit(minutes, 8), std::nullopt);
    QCOMPARE(appendMinuteDigit(2147483647, 0), std::nullopt);
    QCOMPARE(appendMinuteDigit(0, 0), std::optional<std::int32_t>(0));
}

// The left column grows with the length of the answer: an hour alone has its circle at 2 and its
// tick at 4, an hour with minutes at 4 and 6. The wrong mark is always two units right of the
// right one.
void TestQuizRules::marks_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minutes"); // -1: hour only
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("left");

    QTest::newRow("right hour, circle at 2u") << 3 << 0 << 3 << -1 << true << 2;
    QTest::newRow("hours are 1..12: 15 is wrong, tick at 4u") << 3 << 0 << 15 << -1 << false << 4;
    QTest::newRow("right with minutes, circle at 4u") << 3 << 5 << 3 << 5 << true << 4;
    QTest::newRow("no minute digits count as 0") << 3 << 5 << 3 << 0 << false << 6;
    QTest::newRow("wrong hour told only with the minutes, tick at 6u")
        << 4 << 5 << 3 << 5 << false << 6;
}

void TestQuizRules::marks() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, hour);
    QFETCH(int, minutes);
    QFETCH(bool, right);
    QFETCH(int, left);
    // A negative number of minutes picks the judging of the hour alone, which is not the same as 0
    // minutes: at 3:05 the hour 3 by itself is right, but 3 with 0 minutes is wrong.
    const AnswerMark mark =
        minutes < 0 ? judgeHour(ji, hour) : judgeWithMinutes(ji, fun, hour, minutes);
    QCOMPARE(mark, (AnswerMark{right, left}));
}

// The score is a whole percentage cut off, not rounded: 2 of 3 gives 66. With no problems set it
// is 0, with no division by zero.
void TestQuizRules::score_data() {
    QTest::addColumn<int>("sei");
    QTest::addColumn<int>("mon");
    QTest::addColumn<int>("score");
    QTest::newRow("7 of 10") << 7 << 10 << 70;
    QTest::newRow("2 of 3 truncates") << 2 << 3 << 66;
    QTest::newRow("all right") << 4 << 4 << 100;
    QTest::newRow("none right") << 0 << 1 << 0;
    // 30000000 * 100 is 3000000000, more than a 32-bit int can hold, so the product has to be
    // formed in a wider type.
    QTest::newRow("a long run does not overflow") << 30000000 << 30000000 << 100;
    QTest::newRow("no problems set") << 0 << 0 << 0;
}

void TestQuizRules::score() {
    QFETCH(int, sei);
    QFETCH(int, mon);
    QFETCH(int, score);
    QCOMPARE(quizScore(sei, mon), score);
}

void TestQuizRules::recordText_data() {
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sei");
    QTest::addColumn<int>("mon");
    QTest::addColumn<QByteArray>("bytes");

    // The locales are named outright instead of taken from the system, so the expected bytes are
    // the same on any machine. The locale decides only how the time is written; the date and the
    // words stay Japanese.
    const QLocale ja(QLocale::Japanese, QLocale::Japan);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("24-hour locale, seven of ten one-minute problems")
        << QDateTime(QDate(2024, 7, 3), QTime(14, 5)) << ja << 2 << 7 << 10
        << QByteArray("7月3日 14:05記録  １分ごと\u3000正答7/10   70点\r\n\r\n");
    QTest::newRow("12-hour locale, same moment")
        << QDateTime(QDate(2024, 7, 3), QTime(14, 5)) << us << 2 << 7 << 10
        << QByteArray("7月3日 2:05 PM記録  １分ごと\u3000正答7/10   70点\r\n\r\n");
    QTest::newRow("run left after four problems, three right")
        << QDateTime(QDate(2023, 12, 31), QTime(9, 0)) << ja << 1 << 3 << 4
        << QByteArray("12月31日 9:00記録  ５分刻み\u3000正答3/4   75点\r\n\r\n");
    QTest::newRow("one problem left unanswered, morning in 12-hour locale")
        << QDateTime(QDate(2025, 1, 9), QTime(0, 7)) << us << 0 << 0 << 1
        << QByteArray("1月9日 12:07 AM記録  正時\u3000正答0/1   0点\r\n\r\n");
    QTest::newRow("another 24-hour locale")
        << QDateTime(QDate(2024, 7, 3), QTime(14, 5)) << QLocale(QLocale::German, QLocale::Germany)
        << 2 << 7 << 10 << QByteArray("7月3日 14:05記録  １分ごと\u3000正答7/10   70点\r\n\r\n");
    // issue 8: the C locale's short format has seconds; the log has hours and minutes.
    QTest::newRow("C locale: no seconds")
        << QDateTime(QDate(2024, 7, 3), QTime(14, 5, 42)) << QLocale::c() << 2 << 7 << 10
        << QByteArray("7月3日 14:05記録  １分ごと\u3000正答7/10   70点\r\n\r\n");
    QTest::newRow("C locale: a morning hour without a leading zero")
        << QDateTime(QDate(2025, 1, 9), QTime(9, 7)) << QLocale::c() << 0 << 0 << 1
        << QByteArray("1月9日 9:07記録  正時\u3000正答0/1   0点\r\n\r\n");
    QTest::newRow("POSIX locale, as the C locale")
        << QDateTime(QDate(2024, 7, 3), QTime(0, 0)) << QLocale(QStringLiteral("POSIX")) << 1 << 3
        << 4 << QByteArray("7月3日 0:00記録  ５分刻み\u3000正答3/4   75点\r\n\r\n");
}

void TestQuizRules::recordText() {
    QFETCH(QDateTime, when);
    QFETCH(QLocale, locale);
    QFETCH(int, type);
    QFETCH(int, sei);
    QFETCH(int, mon);
    QFETCH(QByteArray, bytes);
    // The task is left out here, and none of the expected texts contains 針合わせ: a record made
    // without a task counts as one of the reading quiz.
    QCOMPARE(resultsRecord(when, locale, type, sei, mon).toUtf8(), bytes);
}

// The wide space belongs to the text before it. A reading record without a valid type has neither,
// while a setting record keeps the task's word and the space even when no type is chosen.
void TestQuizRules::recordTypeTexts_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QuizTask>("task");
    QTest::addColumn<QByteArray>("typeText");
    const QuizTask reading = QuizTask::Reading;
    const QuizTask setting = QuizTask::SettingHands;
    QTest::newRow("full hours") << 0 << reading << QByteArray("正時\u3000");
    QTest::newRow("five-minute marks: kanji, not the choice's caption")
        << 1 << reading << QByteArray("５分刻み\u3000");
    QTest::newRow("any minute: not the choice's caption")
        << 2 << reading << QByteArray("１分ごと\u3000");
    QTest::newRow("no type chosen writes nothing") << -1 << reading << QByteArray();
    QTest::newRow("out of range writes nothing") << 3 << reading << QByteArray();
    QTest::newRow("setting the hands to full hours")
        << 0 << setting << QByteArray("針合わせ正時\u3000");
    QTest::newRow("setting the hands to five-minute marks")
        << 1 << setting << QByteArray("針合わせ５分刻み\u3000");
    QTest::newRow("setting the hands to any minute")
        << 2 << setting << QByteArray("針合わせ１分ごと\u3000");
    QTest::newRow("setting the hands, no type chosen: the task alone")
        << -1 << setting << QByteArray("針合わせ\u3000");
}

void TestQuizRules::recordTypeTexts() {
    QFETCH(int, type);
    QFETCH(QuizTask, task);
    QFETCH(QByteArray, typeText);
    const QDateTime when(QDate(2024, 5, 6), QTime(8, 30));
    const QByteArray bytes =
        resultsRecord(when, QLocale(QLocale::Japanese, QLocale::Japan), type, 2, 3, task).toUtf8();
    // Only the middle part comes from the row, so a type text that disturbed the date, the count
    // or the score would show up too.
    QCOMPARE(bytes, QByteArray("5月6日 8:30記録  ") + typeText + "正答2/3   66点\r\n\r\n");
}

void TestQuizRules::firstRecordCreatesFileLaterOnesFollow() {
    const InTempDir here;
    QVERIFY(here.entered);
    ResultsLog log;
    // An empty result means success; on failure append returns a text that tells what went wrong.
    QCOMPARE(log.append(u"first\r\n\r\n"_s), std::nullopt);
    QCOMPARE(here.read("Tlog.txt"), QByteArray("first\r\n\r\n"));
    QCOMPARE(log.append(u"二番目\r\n\r\n"_s), std::nullopt);
    QCOMPARE(here.read("Tlog.txt"), QByteArray("first\r\n\r\n二番目\r\n\r\n"));
    QVERIFY(!log.hasPending());
}

void TestQuizRules::unwritableLogKeepsRecordsForLater() {
    const InTempDir here;
    QVERIFY(here.entered);
    // A folder in the log's place cannot be opened as a file, whoever runs the test.
    QVERIFY(QDir(here.dir.path()).mkdir("Tlog.txt"));
    ResultsLog log;
    const std::optional<QString> error = log.append(u"one\r\n\r\n"_s);
    QVERIFY(error.has_value());
    QVERIFY(error->contains(u"Tlog.txt"));
    // A second failure must not push out the first record: both wait, in the order in which they
    // came.
    QVERIFY(log.append(u"two\r\n\r\n"_s).has_value());
    QVERIFY(log.hasPending());
    // The waiting records are handed out without their closing \r\n\r\n, while the file later
    // receives them with it.
    QCOMPARE(log.pendingRecords(), (QStringList{u"one"_s, u"two"_s}));

    QVERIFY(QDir(here.dir.path()).rmdir("Tlog.txt"));
    // flush writes what is waiting without a new record being added, and empties the queue once
    // that has worked.
    QCOMPARE(log.flush(), std::nullopt);
    QCOMPARE(here.read("Tlog.txt"), QByteArray("one\r\n\r\ntwo\r\n\r\n"));
    QVERIFY(!log.hasPending());
    QCOMPARE(log.pendingRecords(), QStringList());
}

void TestQuizRules::recordCutShortIsTakenBackAndKeptWhole_data() {
    QTest::addColumn<int>("room"); // bytes the disk still takes after the earlier record
    QTest::newRow("the disk fills part-way through the record") << 20;
    QTest::newRow("the disk is full before the record") << 0;
}

void TestQuizRules::recordCutShortIsTakenBackAndKeptWhole() {
    QFETCH(int, room);
    const InTempDir here;
    QVERIFY(here.entered);
    const QString earlier = u"7月2日 9:00記録  正時　正答0/1   0点\r\n\r\n"_s;
    const QString first = u"7月3日 14:05記録  正時　正答1/2   50点\r\n\r\n"_s;
    const QString second = u"7月3日 14:06記録  正時　正答2/2   100点\r\n\r\n"_s;
    ResultsLog log;
    QCOMPARE(log.append(earlier), std::nullopt);
    {
        // The limit counts bytes, so the length is taken from the UTF-8 form: the Japanese
        // characters take three bytes each there but one unit in the QString. The braces end the
        // limit before the next append, which has to succeed.
        const FileSizeLimit limit(earlier.toUtf8().size() + room);
        QVERIFY(log.append(first).has_value());
    }
    // No part of the record stays behind: the log still ends with a whole one.
    QCOMPARE(here.read("Tlog.txt"), earlier.toUtf8());
    QCOMPARE(log.pendingRecords(), QStringList{first.chopped(4)});
    // The new record must not overtake the kept one: append first writes what is waiting and then
    // its own text, so the log stays in order of time.
    QCOMPARE(log.append(second), std::nullopt);
    QCOMPARE(here.read("Tlog.txt"), (earlier + first + second).toUtf8());
    QVERIFY(!log.hasPending());
}

void TestQuizRules::recordCutShortOnAFullFileSystem() {
    // Two pages: one for the log, one taken by another file.
    TinyTmpfs disk(2);
    // Where the small file system cannot be mounted, the test is skipped with the reason instead
    // of failing.
    if (!disk.mounted())
        QSKIP(qPrintable(disk.reason));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(disk.path()));
    // Locals are destroyed in reverse order, so this guard leaves the folder before disk goes
    // away, also when a failed check returns early.
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });

    // The log's page has 30 bytes left when the next record comes.
    const QByteArray earlier(4096 - 30, 'x');
    QFile log0(disk.filePath("Tlog.txt"));
    QVERIFY(log0.open(QIODevice::WriteOnly));
    // The newline lets the log end on a finished line. Without it append would put a line break of
    // its own before the record, as tornRecordFromAnEarlierRunKeepsItsOwnLine shows, and the last
    // comparison would not hold.
    QCOMPARE(log0.write(earlier + "\n"), earlier.size() + 1);
    log0.close();
    QFile filler(disk.filePath("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    // Two pages cannot fit beside the log's page, so the write takes what is left and its result
    // is not checked.
    filler.write(QByteArray(4096 * 2, 'f'));
    filler.close();

    const QString record = u"7月3日 14:05記録  正時　正答1/2   50点\r\n\r\n"_s;
    ResultsLog log;
    QVERIFY(log.append(record).has_value());
    const auto read = [&] {
        QFile f(disk.filePath("Tlog.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    QCOMPARE(read(), earlier + "\n");
    QVERIFY(log.hasPending());

    // Removing the filler gives its page back, so the same record now fits and flush can write it
    // whole.
    QVERIFY(QFile::remove(disk.filePath("filler")));
    QCOMPARE(log.flush(), std::nullopt);
    QCOMPARE(read(), earlier + "\n" + record.toUtf8());
}

void TestQuizRules::tornRecordFromAnEarlierRunKeepsItsOwnLine() {
    const InTempDir here;
    QVERIFY(here.entered);
    // An earlier run was killed while it wrote.
    QFile f(here.dir.filePath("Tlog.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(u"7月2日 9:00記録  正時"_s.toUtf8());
    f.close();
    ResultsLog log;
    QCOMPARE(log.append(u"7月3日 14:05記録  正時　正答1/2   50点\r\n\r\n"_s), std::nullopt);
    // The torn record stays as it was, with one \r\n added to close its line. The new record
    // starts on a fresh line and is not glued to the remains.
    QCOMPARE(here.read("Tlog.txt"),
             u"7月2日 9:00記録  正時\r\n7月3日 14:05記録  正時　正答1/2   50点\r\n\r\n"_s.toUtf8());
}

void TestQuizRules::logThatIsNoPlainFileIsNotWritten_data() {
    QTest::addColumn<QString>("kind");
    // Opening a pipe that nobody reads would wait for ever; a device swallows the record.
    QTest::newRow("a named pipe nobody reads") << u"fifo"_s;
    QTest::newRow("a link to a device") << u"device"_s;
}

void TestQuizRules::logThatIsNoPlainFileIsNotWritten() {
    QFETCH(QString, kind);
    const InTempDir here;
    QVERIFY(here.entered);
    const QString path = here.dir.filePath("Tlog.txt");
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    else
        QVERIFY(QFile::link(u"/dev/null"_s, path));
    ResultsLog log;
    const std::optional<QString> error = log.append(u"one\r\n\r\n"_s);
    // The call has to come back with an error in both cases; for the pipe, returning at all is
    // already part of the test.
    QVERIFY(error.has_value());
    QVERIFY2(error->contains(u"Tlog.txt"), qPrintable(*error));
    QCOMPARE(log.pendingRecords(), QStringList{u"one"_s});

    // Once a plain file stands there, the kept record goes in.
    QVERIFY(QFile::remove(path));
    QCOMPARE(log.flush(), std::nullopt);
    QCOMPARE(here.read("Tlog.txt"), QByteArray("one\r\n\r\n"));
}

// Sets up a QCoreApplication only, so the tests need no display. The .moc included next holds the
// meta-object code for the class, which is needed because a class with Q_OBJECT is defined in a
// source file here.
QTEST_GUILESS_MAIN(TestQuizRules)
#include "tst_quiz_rules.moc"
