// SPDX-License-Identifier: GPL-3.0-or-later
// 時間の計算's rules without a window: the problems drawn for each kind and
// each choice of times, their questions, how an answer is marked, the hints,
// and the hands' way to a problem.
#include "quiz/time_calc.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the functions of quiz/time_calc.h against values written out as table rows or worked out
// again here in plain minutes. A CalcProblem is a kind, a given time and a length in minutes; the
// same three values go through drawing, wording, marking and hints, while the hand test takes two
// times instead. Each _data slot fills the rows for the slot it is named after, so a column's name
// and type must agree with the QFETCH that reads it. CalcKind travels in such columns, which is
// why it is declared as a metatype. The tests share no state and can run in any order.
Q_DECLARE_METATYPE(CalcKind)

namespace {

// Minutes from 12 o'clock, worked out here as a child would: 12時 counts as
// 0 at the start of the round.
int minutesOf(ClockTime t) {
    // 11時30分 gives 690, but 12時 gives 0, so a caller that means the end of the round has to put
    // 720 in its place.
    return (t.ji == 12 ? 0 : t.ji) * 60 + t.fun;
}

} // namespace

// Qt Test finds its test functions among the private slots, so a new check must be declared here,
// its table under the same name with _data added.
class TestTimeCalc : public QObject {
    Q_OBJECT
private slots:
    void drawnProblemsKeepTheRule_data();
    void drawnProblemsKeepTheRule();
    void questionsInTheirWords_data();
    void questionsInTheirWords();
    void answersMarked_data();
    void answersMarked();
    void hintsForTheMistakes_data();
    void hintsForTheMistakes();
    void handsTakeTheShorterWay_data();
    void handsTakeTheShorterWay();
};

void TestTimeCalc::drawnProblemsKeepTheRule_data() {
    QTest::addColumn<CalcKind>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("step");
    // Each choice of times goes with its grid in minutes: 0 with whole hours, 1 with five minutes,
    // 2 with single minutes.
    const std::pair<int, int> types[] = {{0, 60}, {1, 5}, {2, 1}};
    const std::pair<CalcKind, const char *> kinds[] = {
        {CalcKind::After, "after"}, {CalcKind::Span, "span"}, {CalcKind::Before, "before"}};
    for (const auto &[kind, name] : kinds) {
        for (const auto &[type, step] : types)
            QTest::addRow("%s, problem times %d", name, type) << kind << type << step;
    }
}

// Works both ends of a drawn problem out as minutes from 60 to 720, then compares the answer, the
// hands and the marker with them. The sets gathered on the way show afterwards that the draws also
// cover the whole range.
void TestTimeCalc::drawnProblemsKeepTheRule() {
    QFETCH(CalcKind, kind);
    QFETCH(int, type);
    QFETCH(int, step);
    QSet<int> spans;
    QSet<int> earliest;
    QSet<int> latest;
    int drawn = 0;
    for (std::uint32_t seed = 1; seed <= 6000; ++seed) {
        QuizRandom random(seed);
        const CalcProblem p = drawCalcProblem(type, random);
        // drawCalcProblem picks the kind itself, so each row draws from all the seeds and passes
        // over the other kinds.
        if (p.kind != kind)
            continue;
        ++drawn;
        // The earlier and later end, and the answer, worked out here.
        const int given =
            p.kind == CalcKind::Before && p.from == ClockTime{12, 0} ? 720 : minutesOf(p.from);
        // The given time of a Before problem is its later end. 12時 less 85 minutes is 720 - 85 =
        // 635, which is 10時35分; with 12時 as 0 it would fall below zero.
        const int earlier = p.kind == CalcKind::Before ? given - p.minutes : given;
        const int later = earlier + p.minutes;
        // A start within the hour after 12時 counts as 0 to 59 and so fails the lower bound; 1時 is
        // the earliest time allowed.
        QVERIFY2(earlier >= 60 && later <= 720,
                 qPrintable(u"%1 passes 12 o'clock"_s.arg(calcQuestion(p))));
        QVERIFY(p.minutes >= step && p.minutes <= 180 && p.minutes % step == 0);
        // With the length a multiple of the step as well, the later end lies on the same grid.
        QCOMPARE(earlier % step, 0);
        QVERIFY(calcProblemFits(p, type));
        if (p.kind == CalcKind::Span) {
            // For a span the hands show the later end. The hour is taken as it stands, so 12時 is
            // 720 here without any exchange.
            QCOMPARE(calcHandsTime(p).ji * 60 + calcHandsTime(p).fun, later);
        } else {
            // For the other two kinds the answer is the end that was not given, and the hands stay
            // at the given one.
            const ClockTime a = calcAnswerTime(p);
            QCOMPARE(minutesOf(a) == 0 ? 720 : minutesOf(a),
                     p.kind == CalcKind::After ? later : earlier);
            QCOMPARE(calcHandsTime(p), p.from);
        }
        QCOMPARE(calcMarkerTime(p), p.from);
        // The checks above let in multiples of step up to 180 alone, so a final size of 180 / step
        // (3, 36 or 180) means that no length is missing.
        spans.insert(p.minutes);
        earliest.insert(earlier);
        latest.insert(later);
    }
    // An even third of the 6000 seeds would be 2000. The bound leaves room for chance, yet keeps
    // the row from passing when few or no problems of its kind were drawn.
    QVERIFY(drawn > 1500);
    // Every span from the shortest to three hours is drawn, from 1時 on and up
    // to 12時.
    QCOMPARE(spans.size(), 180 / step);
    // 60 and 720 are the limits checked in the loop; these two lines show that the draws really
    // reach them.
    QVERIFY(earliest.contains(60));
    QVERIFY(latest.contains(720));
}

// The rows cover the forms a number can take: a full hour drops its minutes, 120 minutes become
// 2時間, and 85 become 1時間25分. A span names its end, so 9時40分 with 40 minutes must read まで 10時20分.
void TestTimeCalc::questionsInTheirWords_data() {
    QTest::addColumn<CalcKind>("kind");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("kana");
    QTest::newRow("minutes after a time")
        << CalcKind::After << 3 << 20 << 40 << u"3時20分から 40分 たつと なんじなんぷん？"_s
        << u"さんじ にじゅっぷんから よんじゅっぷん たつと なんじ なんぷん"_s;
    QTest::newRow("hours after a full hour")
        << CalcKind::After << 3 << 0 << 120 << u"3時から 2時間 たつと なんじなんぷん？"_s
        << u"さんじから にじかん たつと なんじ なんぷん"_s;
    QTest::newRow("a span within the hour's turn")
        << CalcKind::Span << 9 << 40 << 40 << u"9時40分から 10時20分まで なんぷん？"_s
        << u"くじ よんじゅっぷんから じゅうじ にじゅっぷんまで なんぷん"_s;
    QTest::newRow("a span up to 12時")
        << CalcKind::Span << 11 << 30 << 30 << u"11時30分から 12時まで なんぷん？"_s
        << u"じゅういちじ さんじゅっぷんから じゅうにじまで なんぷん"_s;
    QTest::newRow("minutes before a full hour")
        << CalcKind::Before << 10 << 0 << 30 << u"10時の 30分 まえは？"_s
        << u"じゅうじの さんじゅっぷん まえは"_s;
    QTest::newRow("hours and minutes before")
        << CalcKind::Before << 12 << 0 << 85 << u"12時の 1時間25分 まえは？"_s
        << u"じゅうにじの いちじかん にじゅうごふん まえは"_s;
}

void TestTimeCalc::questionsInTheirWords() {
    QFETCH(CalcKind, kind);
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, minutes);
    QFETCH(QString, question);
    QFETCH(QString, kana);
    const CalcProblem p{kind, {ji, fun}, minutes};
    QCOMPARE(calcQuestion(p), question);
    QCOMPARE(calcQuestionReading(p), kana);
}

// In these rows the last column is 2 for a right answer judged at the hour, 2 more when minutes
// were typed, and 2 more when the answer is wrong.
void TestTimeCalc::answersMarked_data() {
    QTest::addColumn<CalcKind>("kind");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("typedMinutes");
    QTest::addColumn<bool>("withMinutes");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("left");
    // 3時20分 and 40 minutes: 4時, judged at "時".
    QTest::newRow("after: the hour reached, on the hour")
        << CalcKind::After << 3 << 20 << 40 << 4 << 0 << false << true << 2;
    QTest::newRow("after: the start hour kept")
        << CalcKind::After << 3 << 20 << 40 << 3 << 0 << false << false << 4;
    QTest::newRow("after: the minutes carried into the hour")
        << CalcKind::After << 3 << 40 << 30 << 4 << 10 << true << true << 4;
    QTest::newRow("after: up to 12時 exactly")
        << CalcKind::After << 11 << 30 << 30 << 12 << 0 << false << true << 2;
    QTest::newRow("span: minutes only")
        << CalcKind::Span << 9 << 40 << 40 << 0 << 40 << true << true << 4;
    // 20 is 40 - 20, the minutes of 9時40分 and 10時20分 subtracted without regard to the hour.
    QTest::newRow("span: the two minutes' difference")
        << CalcKind::Span << 9 << 40 << 40 << 0 << 20 << true << false << 6;
    QTest::newRow("span: hours and minutes")
        << CalcKind::Span << 9 << 10 << 100 << 1 << 40 << true << true << 4;
    // A span is judged by its total: 0 hours and 100 minutes count the same as 1 hour and 40.
    QTest::newRow("span: all of it in minutes")
        << CalcKind::Span << 9 << 10 << 100 << 0 << 100 << true << true << 4;
    QTest::newRow("span: the hours alone, minutes left")
        << CalcKind::Span << 9 << 10 << 100 << 1 << 0 << true << false << 6;
    QTest::newRow("span: whole hours at 時間")
        << CalcKind::Span << 2 << 0 << 180 << 3 << 0 << false << true << 2;
    QTest::newRow("span: whole hours, one short")
        << CalcKind::Span << 2 << 0 << 180 << 2 << 0 << false << false << 4;
    QTest::newRow("before: back past the hour")
        << CalcKind::Before << 10 << 20 << 30 << 9 << 50 << true << true << 4;
    QTest::newRow("before: the hour kept")
        << CalcKind::Before << 10 << 20 << 30 << 10 << 50 << true << false << 6;
}

void TestTimeCalc::answersMarked() {
    QFETCH(CalcKind, kind);
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, minutes);
    QFETCH(int, hour);
    QFETCH(int, typedMinutes);
    QFETCH(bool, withMinutes);
    QFETCH(bool, right);
    QFETCH(int, left);
    const CalcProblem p{kind, {ji, fun}, minutes};
    // The inner parentheses keep the comma between the braces from splitting the macro's argument.
    QCOMPARE(judgeCalc(p, hour, typedMinutes, withMinutes), (AnswerMark{right, left}));
}

void TestTimeCalc::hintsForTheMistakes_data() {
    QTest::addColumn<CalcKind>("kind");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("typedMinutes");
    QTest::addColumn<int>("hint");
    QTest::addColumn<QString>("text");
    const auto k = [](HintKind h) { return static_cast<int>(h); };
    QTest::newRow("after: 3時40分 and 30 minutes read as 3時10分")
        << CalcKind::After << 3 << 40 << 30 << 3 << 10 << k(HintKind::NotCarried)
        << u"じかんが くりあがって いないよ"_s;
    // The right answer is 5時10分. The mistake is known by being one hour short of it, not by the
    // start hour being kept.
    QTest::newRow("after: an hour and a half on, the carry left out")
        << CalcKind::After << 3 << 40 << 90 << 4 << 10 << k(HintKind::NotCarried)
        << u"じかんが くりあがって いないよ"_s;
    // The right answer is 3時40分. 4時40分 is an hour off too, but 10 + 30 stays below 60, so there
    // was no carry to forget.
    QTest::newRow("after: no carry where the minutes stay in the hour")
        << CalcKind::After << 3 << 10 << 30 << 4 << 40 << k(HintKind::None) << QString();
    QTest::newRow("after: counted back") << CalcKind::After << 3 << 20 << 40 << 2 << 40
                                         << k(HintKind::WrongWay) << u"たつと とけいは すすむよ"_s;
    QTest::newRow("before: 10時20分 less 30 minutes read as 10時50分")
        << CalcKind::Before << 10 << 20 << 30 << 10 << 50 << k(HintKind::NotTakenBack)
        << u"じかんが くりさがって いないよ"_s;
    QTest::newRow("before: counted on") << CalcKind::Before << 10 << 20 << 10 << 10 << 30
                                        << k(HintKind::WrongWay) << u"まえは とけいを もどすよ"_s;
    // The hint's 20 is what 9時40分 lacks to the full hour, 60 - 40; the typed 20 is 40 - 20. The
    // two merely happen to be equal here.
    QTest::newRow("span: 9時40分 to 10時20分 as 20 minutes")
        << CalcKind::Span << 9 << 40 << 40 << 0 << 20 << k(HintKind::ToTheHour)
        << u"10時まで 20分だよ"_s;
    QTest::newRow("span: 9時50分 to 10時20分 as 30 minutes")
        << CalcKind::Span << 9 << 50 << 30 << 0 << 30 << k(HintKind::ToTheHour)
        << u"10時まで 10分だよ"_s;
    // Hours and minutes subtracted apart: 10 - 9 is 1, and 40 - 20 is 20.
    QTest::newRow("span: the same with an hour")
        << CalcKind::Span << 9 << 40 << 40 << 1 << 20 << k(HintKind::ToTheHour)
        << u"10時まで 20分だよ"_s;
    QTest::newRow("span: within the hour's turn, no such mistake")
        << CalcKind::Span << 9 << 10 << 20 << 0 << 10 << k(HintKind::None) << QString();
    QTest::newRow("span: some other wrong number")
        << CalcKind::Span << 9 << 40 << 40 << 0 << 35 << k(HintKind::None) << QString();
}

void TestTimeCalc::hintsForTheMistakes() {
    QFETCH(CalcKind, kind);
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, minutes);
    QFETCH(int, hour);
    QFETCH(int, typedMinutes);
    QFETCH(int, hint);
    QFETCH(QString, text);
    const Hint h = calcHint({kind, {ji, fun}, minutes}, hour, typedMinutes);
    QCOMPARE(static_cast<int>(h.kind), hint);
    // QString compares null and empty as equal, so the rows without a hint accept either.
    QCOMPARE(h.text, text);
}

void TestTimeCalc::handsTakeTheShorterWay_data() {
    QTest::addColumn<int>("fromJi");
    QTest::addColumn<int>("fromFun");
    QTest::addColumn<int>("toJi");
    QTest::addColumn<int>("toFun");
    QTest::newRow("on within the hour") << 10 << 8 << 10 << 30;
    QTest::newRow("back across the hour") << 3 << 2 << 2 << 58;
    QTest::newRow("on across 12") << 11 << 50 << 1 << 10;
    QTest::newRow("back across 12") << 1 << 10 << 11 << 40;
    QTest::newRow("half a round away") << 12 << 0 << 6 << 0;
    QTest::newRow("nowhere") << 4 << 44 << 4 << 44;
    // 1時 and 6 hours 29 minutes make 7時29分, the upper limit of both offsets at once.
    QTest::newRow("six and a half hours on") << 1 << 0 << 7 << 29;
}

// Plays the offsets through stepHandRun as a run of the hands, so they are judged by where the
// hands end up and not by their values alone.
void TestTimeCalc::handsTakeTheShorterWay() {
    QFETCH(int, fromJi);
    QFETCH(int, fromFun);
    QFETCH(int, toJi);
    QFETCH(int, toFun);
    const ProblemOffsets o = handOffsets({fromJi, fromFun}, {toJi, toFun});
    HandRun run{fromJi, fromFun, o.hours, o.minutes};
    int ticks = 0;
    // The cap ends a run that would never finish; if it stopped short, the comparison below fails.
    while (!stepHandRun(run) && ticks < 40)
        ++ticks;
    QCOMPARE((ClockTime{run.ji, run.fun}), (ClockTime{toJi, toFun}));
    // Never longer than a reading problem's longest run.
    QVERIFY(o.hours >= -5 && o.hours <= 6 && o.minutes >= -30 && o.minutes <= 29);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestTimeCalc)
#include "tst_time_calc.moc"
