// SPDX-License-Identifier: GPL-3.0-or-later
// The readout box's options as rules: 午前 and 午後 across 12 o'clock, what the
// box says with each option, and where its lines go.
#include "clock/half_of_day.h"
#include "clock/readout_layout.h"
#include "clock/readout_text.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A face where every character is one em wide and a line 5/4 em high, in
// pixels of 4/3 the points: enough to check where lines go, and exact.
TextMeasure squareFace() {
    // Integer division runs left to right, and the expected places rest on that order: 80 points
    // give 320 / 3 = 106 pixels across each character and 106 * 5 / 4 = 132 down. Trailing spaces
    // count as characters too.
    return {[](const QString &text, int points) { return int(text.size()) * (points * 4 / 3); },
            [](int points) { return points * 4 / 3 * 5 / 4; }};
}

// Measured with the same face that is handed to the layout, so the sizes checked here are the
// sizes the layout worked with.
int widthOf(const ReadoutLine &l) {
    return squareFace().width(l.text, l.points);
}
int heightOf(const ReadoutLine &l) {
    return squareFace().height(l.points);
}

// The values go in by position, and four bools in the wrong order would still compile, so the
// parameters must keep to the order of the fields. `han` is left at its default here.
ReadoutOptions options(bool readings, bool halfOfDay, bool afternoon, bool covered) {
    return {readings, halfOfDay, afternoon, covered};
}

// The same with はん: half past as 3時半 and さんじはん.
ReadoutOptions withHan(ReadoutOptions o) {
    // `o` is a copy, so the options passed in stay as they were and one set can serve rows with
    // and without はん.
    o.han = true;
    return o;
}

} // namespace

// Qt Test pairs each test with its rows by name, the test's own name plus `_data`. Rename both
// together, or QFETCH finds no row to read.
class TestReadoutOptions : public QObject {
    Q_OBJECT
private slots:
    void passesTwelve_data();
    void passesTwelve();
    void aDayOfMinuteStepsTurnsTheHalfTwice();
    void theHalfFollowsEachStepTheWayTheHandWent_data();
    void theHalfFollowsEachStepTheWayTheHandWent();
    void content_data();
    void content();
    void spokenIsTheReadingOfWhatTheBoxSays_data();
    void spokenIsTheReadingOfWhatTheBoxSays();
    void plainLineKeepsTheRule_data();
    void plainLineKeepsTheRule();
    void fittedLinesLieInsideTheBoxAtTheirLargest_data();
    void fittedLinesLieInsideTheBoxAtTheirLargest();
};

// Each row is a move between two times on the dial, with hours written 1 to 12. The move counts as
// the shorter way round, and the half changes between 11:59 and 12:00, so 12:00 already belongs to
// the half it begins.
void TestReadoutOptions::passesTwelve_data() {
    QTest::addColumn<int>("ji0");
    QTest::addColumn<int>("fun0");
    QTest::addColumn<int>("ji1");
    QTest::addColumn<int>("fun1");
    QTest::addColumn<bool>("passes");
    QTest::newRow("minute hand carries 11:59 into 12:00") << 11 << 59 << 12 << 0 << true;
    QTest::newRow("minute hand back from 12:00 to 11:59") << 12 << 0 << 11 << 59 << true;
    QTest::newRow("12:00 on to 12:30 stays") << 12 << 0 << 12 << 30 << false;
    QTest::newRow("12:30 back to 12:00 stays") << 12 << 30 << 12 << 0 << false;
    // The hour drops from 12 to 1 here, yet no half begins: a smaller number alone must not count
    // as passing twelve.
    QTest::newRow("12:59 on to 1:00 stays") << 12 << 59 << 1 << 0 << false;
    QTest::newRow("hour hand 11 to 12") << 11 << 0 << 12 << 0 << true;
    QTest::newRow("hour hand 12 back to 11") << 12 << 0 << 11 << 0 << true;
    // Coming back onto 12 from 1 stays in the same half, while coming on to 12 from 11 enters a
    // new one.
    QTest::newRow("hour hand 1 back to 12 stays") << 1 << 0 << 12 << 0 << false;
    QTest::newRow("hour hand 12 to 1 stays") << 12 << 20 << 1 << 20 << false;
    // On by 120 minutes against back by 600, so the shorter way leads over 12 although the hour
    // drawn in between was never seen.
    QTest::newRow("a fast hour drag from 11 to 1 goes the short way, over 12")
        << 11 << 40 << 1 << 40 << true;
    QTest::newRow("a fast hour drag from 1 to 11, back over 12") << 1 << 0 << 11 << 0 << true;
    // From 11:58 to 11:01 is 57 minutes back against 663 on, so the way taken stays within the
    // hour and does not reach 12.
    QTest::newRow("minute hand jumps 58 to 1 without carrying") << 11 << 58 << 11 << 1 << false;
    QTest::newRow("no move") << 12 << 0 << 12 << 0 << false;
    // Six hours are equally far both ways, so the shorter way decides nothing. These four rows go
    // by the numbers as written: a larger hour means forward, a smaller one back. Thus 3 to 9 runs
    // through 6, and 9 to 3 returns through 6, neither touching 12.
    QTest::newRow("six hours from 3 to 9, forward") << 3 << 0 << 9 << 0 << false;
    QTest::newRow("six hours from 9 to 3, back") << 9 << 0 << 3 << 0 << false;
    QTest::newRow("six hours from 6 to 12, forward onto 12") << 6 << 0 << 12 << 0 << true;
    // The opposite of the row above, and it must give the same answer, or a move there and back
    // would leave the half switched.
    QTest::newRow("six hours from 12 to 6, back off 12") << 12 << 0 << 6 << 0 << true;
}

void TestReadoutOptions::passesTwelve() {
    QFETCH(int, ji0);
    QFETCH(int, fun0);
    QFETCH(int, ji1);
    QFETCH(int, fun1);
    QFETCH(bool, passes);
    // The leading `::` is needed: inside the class the plain name means this test slot, which
    // hides the function under test.
    QCOMPARE(::passesTwelve(ji0, fun0, ji1, fun1), passes);
}

void TestReadoutOptions::theHalfFollowsEachStepTheWayTheHandWent_data() {
    // Steps as "h:mm+minutes", taken one after the other from 午前11時0分.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("afternoon");
    QTest::newRow("an hour and five minutes on, over 12") << QStringList{"12:05+65"} << true;
    // 11:00 and 65 minutes make 12:05, in the afternoon; 10 minutes back make 11:55, which crosses
    // the boundary again and restores the morning.
    QTest::newRow("on over 12 and back again") << QStringList{"12:05+65", "11:55-10"} << false;
    // Issue 16: a six-hour jump goes the way the hand went; the drawn times
    // alone, 9 and 3, would take it as back, not over 12.
    QTest::newRow("two hours back, then six on over 12")
        << QStringList{"9:00-120", "3:00+360"} << true;
}

// The start time is written straight into the fields and settled before the first step. Each step
// then gives both the new time and the signed minutes that led to it, since the two times alone
// cannot tell which way a hand went.
void TestReadoutOptions::theHalfFollowsEachStepTheWayTheHandWent() {
    QFETCH(QStringList, steps);
    ShownTime t;
    t.ji = 11;
    t.fun = 0;
    t.settle();
    for (const QString &step : std::as_const(steps)) {
        // For "12:05+65" the sign is at index 5: the left part splits into 12 and 05, and the rest
        // keeps its sign, so toInt() gives 65. A step without a plus is cut at its minus instead,
        // and "-10" stays negative.
        const qsizetype plus = step.indexOf(u'+');
        const qsizetype sign = plus >= 0 ? plus : step.indexOf(u'-');
        const QStringList hm = step.left(sign).split(u':');
        t.step(hm[0].toInt(), hm[1].toInt(), step.mid(sign).toInt());
    }
    // QTEST fetches the row's value by its column name, so this column needs no QFETCH.
    QTEST(t.afternoon, "afternoon");
    // The drawing that follows finds nothing more to switch.
    const bool stepped = t.afternoon;
    // A second switch here would undo the one made by the step, so the half is compared before and
    // after.
    t.follow();
    QCOMPARE(t.afternoon, stepped);
}

void TestReadoutOptions::aDayOfMinuteStepsTurnsTheHalfTwice() {
    // From 午前0時1分 (just after midnight) one minute at a time, as the quiz's
    // hands run; each step forward then back again undoes itself.
    int ji = 12, fun = 1;
    bool afternoon = false;
    QStringList turns;
    // 1440 steps lead back to 0:01. Noon is reached after 719 of them and midnight after 1439, so
    // both turns fall inside the loop and the half ends where it began.
    for (int step = 0; step < 24 * 60; ++step) {
        // The hour moves on only from minute 59, and `ji % 12 + 1` takes 11 to 12 and 12 to 1, so
        // it stays within 1 to 12.
        const int ji1 = fun == 59 ? ji % 12 + 1 : ji;
        const int fun1 = (fun + 1) % 60;
        // The same step taken backwards must give the same answer, at each minute of the day.
        QCOMPARE(::passesTwelve(ji1, fun1, ji, fun), ::passesTwelve(ji, fun, ji1, fun1));
        if (::passesTwelve(ji, fun, ji1, fun1)) {
            // Switched before the text is made, so each entry names the half that begins, not the
            // one that ends.
            afternoon = !afternoon;
            turns << QStringLiteral("%1%2:%3")
                         .arg(afternoon ? u"午後"_s : u"午前"_s)
                         .arg(ji1 % 12)
                         .arg(fun1);
        }
        ji = ji1;
        fun = fun1;
    }
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(turns, (QStringList{u"午後0:0"_s, u"午前0:0"_s}));
    QVERIFY(!afternoon);
}

// The sizes come from a box 480 wide: 480 / 6 = 80 points for the time and 480 / 7 = 68 for the
// elapsed time. `fitted` is expected only where a reading or 午前・午後 is really shown; the other rows
// keep the plain rule.
void TestReadoutOptions::content_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("startTimeSet");
    QTest::addColumn<ReadoutOptions>("opts");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<bool>("fitted");

    const ReadoutOptions off;
    QTest::newRow("every option off: the plain time")
        << 10 << 8 << 0 << false << off << u"10時8分"_s << 80 << QString() << false;
    QTest::newRow("every option off: the plain elapsed time")
        << 10 << 8 << 65 << true << off << u"1時間5分"_s << 68 << QString() << false;
    QTest::newRow("the reading under the time")
        << 10 << 8 << 0 << false << options(true, false, false, false) << u"10時8分"_s << 80
        << u"じゅうじ はっぷん"_s << true;
    // With a reading the spaces after the hour are gone. Each line is centred by its whole width,
    // so spaces would push 4時 to the left of its reading.
    QTest::newRow("the reading on the hour stands under the hour alone")
        << 4 << 0 << 0 << false << options(true, false, false, false) << u"4時"_s << 80 << u"よじ"_s
        << true;
    QTest::newRow("午前 on the hour keeps the spaces of the time")
        << 4 << 0 << 0 << false << options(false, true, false, false) << u"午前4時   "_s << 80
        << QString() << true;
    QTest::newRow("the reading of the elapsed time")
        << 10 << 8 << 70 << true << options(true, false, false, false) << u"1時間10分"_s << 68
        << u"いちじかん じゅっぷん"_s << true;
    // 80 is the upper limit handed to the layout, not the final size: seven characters of 106
    // pixels in the square face make 742, more than 480.
    QTest::newRow("午前 before the time, sized to fit")
        << 10 << 8 << 0 << false << options(false, true, false, false) << u"午前10時8分"_s << 80
        << QString() << true;
    // The hour that begins 午前 or 午後 is 0, as a school teaches it.
    QTest::newRow("half past noon is 午後0時30分, with its reading")
        << 12 << 30 << 0 << false << options(true, true, true, false) << u"午後0時30分"_s << 80
        << u"ごご れいじ さんじゅっぷん"_s << true;
    QTest::newRow("noon is 午後0時") << 12 << 0 << 0 << false << options(false, true, true, false)
                                     << u"午後0時   "_s << 80 << QString() << true;
    QTest::newRow("midnight is 午前0時, read ごぜん れいじ")
        << 12 << 0 << 0 << false << options(true, true, false, false) << u"午前0時"_s << 80
        << u"ごぜん れいじ"_s << true;
    // `afternoon` is set here but 午前・午後 is not chosen, so the hour must not turn into 0.
    QTest::newRow("without 午前・午後 the 12 stays")
        << 12 << 30 << 0 << false << options(true, false, true, false) << u"12時30分"_s << 80
        << u"じゅうにじ さんじゅっぷん"_s << true;
    QTest::newRow("午後 leaves the other hours as they are")
        << 11 << 45 << 0 << false << options(true, true, true, false) << u"午後11時45分"_s << 80
        << u"ごご じゅういちじ よんじゅうごふん"_s << true;
    // The option is on but adds nothing to an elapsed time, so `fitted` stays false as well.
    QTest::newRow("the elapsed time has no 午前 or 午後")
        << 10 << 8 << 65 << true << options(false, true, true, false) << u"1時間5分"_s << 68
        << QString() << false;
    // Covering wins over the other options: the reading is empty, so it cannot give the answer
    // away, and the mark keeps the size of the text it hides.
    QTest::newRow("covered: a question mark at the time's size, no reading")
        << 10 << 8 << 0 << false << options(true, true, false, true) << u"？"_s << 80 << QString()
        << false;
    QTest::newRow("covered elapsed time")
        << 10 << 8 << 65 << true << options(true, false, false, true) << u"？"_s << 68 << QString()
        << false;

    const ReadoutOptions han = withHan(off);
    QTest::newRow("はん alone: 3時半 by the plain rule")
        << 3 << 30 << 0 << false << han << u"3時半"_s << 80 << QString() << false;
    QTest::newRow("はん leaves the other minutes as they are")
        << 3 << 31 << 0 << false << han << u"3時31分"_s << 80 << QString() << false;
    QTest::newRow("はん with the reading: さんじはん under 3時半")
        << 3 << 30 << 0 << false << withHan(options(true, false, false, false)) << u"3時半"_s << 80
        << u"さんじはん"_s << true;
    QTest::newRow("はん with 午前・午後: half past noon is 午後0時半, ごご れいじはん")
        << 12 << 30 << 0 << false << withHan(options(true, true, true, false)) << u"午後0時半"_s
        << 80 << u"ごご れいじはん"_s << true;
    // Both the clock's minutes and the elapsed count are 30, which shows that 半 depends on the
    // kind of text and not on the number alone.
    QTest::newRow("はん leaves the elapsed time's minutes, read as minutes")
        << 3 << 30 << 30 << true << withHan(options(true, true, false, false)) << u"30分"_s << 68
        << u"さんじゅっぷん"_s << true;
    QTest::newRow("はん leaves an elapsed hour and a half as it is")
        << 3 << 30 << 90 << true << han << u"1時間30分"_s << 68 << QString() << false;
    QTest::newRow("はん covered: the question mark")
        << 3 << 30 << 0 << false << withHan(options(true, false, false, true)) << u"？"_s << 80
        << QString() << false;
}

void TestReadoutOptions::content() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, elapsed);
    QFETCH(bool, startTimeSet);
    QFETCH(ReadoutOptions, opts);
    QFETCH(QString, text);
    QFETCH(int, points);
    QFETCH(QString, reading);
    QFETCH(bool, fitted);
    const ReadoutContent c = readoutContent(ji, fun, elapsed, 480, startTimeSet, opts);
    QCOMPARE(c.text, text);
    QCOMPARE(c.points, points);
    QCOMPARE(c.reading, reading);
    QCOMPARE(c.fitted, fitted);
}

// Covering hides the time only from the eye: the covered rows still expect the full reading. The
// rows with a start time set expect the elapsed time whatever the hands show.
void TestReadoutOptions::spokenIsTheReadingOfWhatTheBoxSays_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<bool>("startTimeSet");
    QTest::addColumn<ReadoutOptions>("opts");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("the time, without the reading shown")
        << 3 << 45 << false << ReadoutOptions{} << u"さんじ よんじゅうごふん"_s;
    QTest::newRow("ごぜん with 午前・午後")
        << 3 << 45 << false << options(false, true, false, false)
        << u"ごぜん さんじ よんじゅうごふん"_s;
    QTest::newRow("ごご, also while the box is covered")
        << 3 << 45 << false << options(false, true, true, true)
        << u"ごご さんじ よんじゅうごふん"_s;
    QTest::newRow("noon is ごご れいじ, also while the box is covered")
        << 12 << 0 << false << options(false, true, true, true) << u"ごご れいじ"_s;
    QTest::newRow("half past midnight is ごぜん れいじ さんじゅっぷん")
        << 12 << 30 << false << options(false, true, false, false)
        << u"ごぜん れいじ さんじゅっぷん"_s;
    QTest::newRow("12 without 午前・午後 is じゅうにじ")
        << 12 << 0 << false << options(false, false, true, false) << u"じゅうにじ"_s;
    QTest::newRow("the elapsed time, with no ごぜん")
        << 3 << 45 << true << options(true, true, false, false) << u"にじかん"_s;
    QTest::newRow("the elapsed time at 12, with no れい")
        << 12 << 0 << true << options(true, true, true, false) << u"にじかん"_s;
    QTest::newRow("はん: さんじはん, also without the reading shown")
        << 3 << 30 << false << withHan(ReadoutOptions{}) << u"さんじはん"_s;
    QTest::newRow("はん with 午前: ごぜん くじはん, also while covered")
        << 9 << 30 << false << withHan(options(false, true, false, true)) << u"ごぜん くじはん"_s;
}

void TestReadoutOptions::spokenIsTheReadingOfWhatTheBoxSays() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(bool, startTimeSet);
    QFETCH(ReadoutOptions, opts);
    QFETCH(QString, spoken);
    // The elapsed time is passed as -120 and the rows expect にじかん, two hours, so the sign must not
    // be heard. Rows without a start time must ignore it.
    QCOMPARE(readoutSpoken(ji, fun, -120, startTimeSet, opts), spoken);
}

// Neither row may shrink the text to fit. At 480 by 120, five characters take 530 by 132 and start
// at (-25, -6); at 100 by 25, six take 636 and start at (-268, -53).
void TestReadoutOptions::plainLineKeepsTheRule_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("centred in the box") << QSize(480, 120) << u"10時8分"_s;
    QTest::newRow("wider than the box: cut equally on both sides")
        << QSize(100, 25) << u"12時30分"_s;
}

void TestReadoutOptions::plainLineKeepsTheRule() {
    QFETCH(QSize, box);
    QFETCH(QString, text);
    const ReadoutContent c{text, 80, QString(), false};
    const QList<ReadoutLine> lines = layoutReadout(c, box, squareFace());
    // A failed QCOMPARE ends the test function, so `lines[0]` is not read from an empty list.
    QCOMPARE(lines.size(), 1);
    // 6 or 5 characters of 106 pixels, 132 pixels high.
    QCOMPARE(lines[0], (ReadoutLine{text, 80, (box.width() - int(text.size()) * 106) / 2,
                                    (box.height() - 132) / 2}));
}

void TestReadoutOptions::fittedLinesLieInsideTheBoxAtTheirLargest_data() {
    QTest::addColumn<int>("tsize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    const QString longestTime = u"午後11時49分"_s;
    const QString longestReading = u"ごご じゅういちじ よんじゅうきゅうふん"_s;
    // Widths that 4 or 6 does not divide bring in the rounding: 81 gives a box 20 high and a rule
    // of 13 points.
    for (int tsize : {80, 81, 119, 160, 341, 480, 1000, 1920, 16777215}) {
        QTest::addRow("午後 with its reading, box %d wide", tsize)
            << tsize << longestTime << longestReading;
        QTest::addRow("午前 alone, box %d wide", tsize) << tsize << u"午前10時   "_s << QString();
    }
    // This is the largest 32-bit int in minutes: 2147483647 = 35791394 * 60 + 7. Its reading has
    // 40 characters, so in 80 pixels each may take 2: the reading must come out at 2 points, as 3
    // points would need 160 pixels.
    QTest::newRow("the longest elapsed reading in the smallest box")
        << 80 << u"35791394時間7分"_s
        << u"さんぜんごひゃくななじゅうきゅうまんせんさんびゃくきゅうじゅうよじかん ななふん"_s;
    // Here the height is the limit. The reading at half the rule's 320 points is 266 high and
    // leaves 214 of the 480 rows, while the time at 320 points would need 532.
    QTest::newRow("a short reading in a wide box") << 1920 << u"4時   "_s << u"よじ"_s;
}

// The test holds no fixed positions. It checks what any right layout must satisfy, inside, in
// order, centred and as large as possible, so that it can run for each width.
void TestReadoutOptions::fittedLinesLieInsideTheBoxAtTheirLargest() {
    QFETCH(int, tsize);
    QFETCH(QString, text);
    QFETCH(QString, reading);
    const QSize box(tsize, tsize / 4);
    const int rulePoints = tsize / 6;
    const ReadoutContent c{text, rulePoints, reading, true};
    const QList<ReadoutLine> lines = layoutReadout(c, box, squareFace());
    QCOMPARE(lines.size(), reading.isEmpty() ? 1 : 2);

    const QRect inside(QPoint(0, 0), box);
    // The first row still free below the lines seen so far; after the loop it marks the lower edge
    // of the whole block.
    int bottom = 0;
    for (const ReadoutLine &l : lines) {
        const QRect r(l.x, l.y, widthOf(l), heightOf(l));
        QVERIFY2(inside.contains(r), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                                    .arg(l.text)
                                                    .arg(r.x())
                                                    .arg(r.y())
                                                    .arg(r.width())
                                                    .arg(r.height())
                                                    .arg(box.width())
                                                    .arg(box.height())));
        // One under the other, and each centred across.
        QVERIFY(r.top() >= bottom);
        // QRect::bottom() and right() name the last pixel inside, hence the + 1 here and the - 1
        // below. An odd remainder cannot be shared equally, so the two sides may differ by one
        // pixel.
        bottom = r.bottom() + 1;
        QVERIFY(qAbs(r.left() - (box.width() - r.right() - 1)) <= 1);
    }
    const ReadoutLine &time = lines[0];
    QCOMPARE(time.text, text);
    QVERIFY(time.points <= rulePoints);
    // The height the reading takes from the time; a time standing alone has the whole box.
    const int below = lines.size() == 2 ? heightOf(lines[1]) : 0;
    if (lines.size() == 2) {
        QCOMPARE(lines[1].text, reading);
        // Half the rule's size is the reading's upper limit, and std::max keeps that limit from
        // falling to 0 points.
        QVERIFY(lines[1].points <= std::max(1, rulePoints / 2));
        // The reading as large as half the rule's size allows within the width.
        const bool readingAtItsLargest =
            lines[1].points == std::max(1, rulePoints / 2) ||
            squareFace().width(reading, lines[1].points + 1) > box.width();
        QVERIFY(readingAtItsLargest);
    }
    // The time as large as the rule allows, or one size more would not fit.
    const int more = time.points + 1;
    // The time may stop short of the rule only if one point more breaks the width, or breaks the
    // height together with the reading. Without this check a layout that drew everything tiny
    // would pass.
    const bool timeAtItsLargest = time.points == rulePoints ||
                                  squareFace().width(text, more) > box.width() ||
                                  squareFace().height(more) + below > box.height();
    QVERIFY(timeAtItsLargest);
    // The lines stand together in the middle.
    const int top = lines.first().y;
    // `bottom` now lies just under the last line, so this compares the ground above the block with
    // the ground below it, again to within one pixel.
    QVERIFY(qAbs(top - (box.height() - bottom)) <= 1);
}

// No GUI application is needed, since the text is measured by the square face and not by a real
// font.
QTEST_GUILESS_MAIN(TestReadoutOptions)
#include "tst_readout_options.moc"
