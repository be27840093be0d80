// SPDX-License-Identifier: GPL-3.0-or-later
// The recognisers of the classic mistakes, reading the clock and setting it.
#include "quiz/hints.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Feeds clock times and a child's answers to readingHint() and settingHint() and checks the line
// they give back. The tables hold a row on either side of a limit where they can, so they pin down
// where a mistake stops being recognised. A row names just the text; kindOf() works out the kind
// from it, and both are compared with the hint. A last test runs through the times of the clock
// and checks the wording alone. Angles in the comments count whole degrees, the hour hand moving
// fun / 2 past its number.
const QString kSwapped = u"はりが はんたいです"_s;

// The kind a hint's line tells of, read from its words, for the records' counts.
int kindOf(const QString &text) {
    if (text.isEmpty())
        return static_cast<int>(HintKind::None);
    if (text == kSwapped)
        return static_cast<int>(HintKind::Swapped);
    if (text.contains(u"まだ"_s))
        return static_cast<int>(HintKind::NotYetNextHour);
    if (text.startsWith(u"ながい はりの"_s))
        return static_cast<int>(HintKind::MinuteNumeral);
    if (text.contains(u"あいだ"_s))
        return static_cast<int>(HintKind::BetweenNumerals);
    // A wording that fits none of the patterns is not passed off as None. New hint texts need a
    // pattern here before their rows can pass.
    return -100;
}

} // namespace

class TestHints : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void setting_data();
    void setting();
    void everyHintIsInKana();
};

// The hands are what the clock shows, hour and minutes what the child answered. An expected empty
// text means that the answer is wrong in a way no single known mistake explains, or that the hands
// leave it open.
void TestHints::reading_data() {
    QTest::addColumn<QTime>("hands");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("hint");

    QTest::newRow("3:45 read as 4:45: the hour hand is not yet at 4")
        << QTime(3, 45) << 4 << 45 << u"みじかい はりは まだ 4の まえ"_s;
    QTest::newRow("3:05 read as 4:05: not yet at 4 however far from it")
        << QTime(3, 5) << 4 << 5 << u"みじかい はりは まだ 4の まえ"_s;
    QTest::newRow("11:50 read as 12:50")
        << QTime(11, 50) << 12 << 50 << u"みじかい はりは まだ 12の まえ"_s;
    QTest::newRow("12:30 read as 1:30")
        << QTime(12, 30) << 1 << 30 << u"みじかい はりは まだ 1の まえ"_s;
    // The hour is one too many, but 40 is not 45 either. The "not yet" hint needs the minutes
    // right.
    QTest::newRow("3:45 read as 4:40: two mistakes, no hint") << QTime(3, 45) << 4 << 40 << "";
    QTest::newRow("3:45 read as 2:45: the hour before is no known mistake")
        << QTime(3, 45) << 2 << 45 << "";

    QTest::newRow("2:20 read as 2:04: the minute hand's 4 taken for the minutes")
        << QTime(2, 20) << 2 << 4 << u"ながい はりの 4は 20分です"_s;
    // 23 / 5 is 4 in whole numbers, so the long hand counts as being at the 4 until it reaches the
    // 5.
    QTest::newRow("2:23 read as 2:04: the number it has just passed")
        << QTime(2, 23) << 2 << 4 << u"ながい はりの 4は 20分です"_s;
    QTest::newRow("5:55 read as 5:11")
        << QTime(5, 55) << 5 << 11 << u"ながい はりの 11は 55分です"_s;
    QTest::newRow("3:05 read as 3:01") << QTime(3, 5) << 3 << 1 << u"ながい はりの 1は 5分です"_s;
    // 3 / 5 is 0: the long hand has not reached the 1, and there is no number the child could have
    // read off.
    QTest::newRow("3:03 read as 3:00: no number under the minute hand yet")
        << QTime(3, 3) << 3 << 0 << "";
    QTest::newRow("4:20 read as 5:04: two mistakes, no hint") << QTime(4, 20) << 5 << 4 << "";

    // At 2:20 the long hand is at the 4 and the short hand just past the 2, whose place counts 10
    // minutes. Swapped, that reads 4:10. The short hand really stands at 70 degrees, which is
    // minute 11, so the rows below take 11 as well but neither 12 nor 9.
    QTest::newRow("2:20 read as 4:10: the hands swapped") << QTime(2, 20) << 4 << 10 << kSwapped;
    QTest::newRow("2:20 read as 4:11: the short hand's own mark")
        << QTime(2, 20) << 4 << 11 << kSwapped;
    QTest::newRow("2:20 read as 4:12: past where the short hand stands")
        << QTime(2, 20) << 4 << 12 << "";
    QTest::newRow("2:20 read as 4:09: short of the short hand's number")
        << QTime(2, 20) << 4 << 9 << "";
    // Hands close together read the wrong way round give nearly the same time.
    QTest::newRow("2:16 read as 3:10: the hands 28 degrees apart, no telling")
        << QTime(2, 16) << 3 << 10 << "";
    // The short hand is at 90 + 10 = 100 degrees and the long one at 120. At 20 degrees apart a
    // swap can't be told from a careless reading.
    QTest::newRow("3:20 read as 4:16: the hands 20 degrees apart, no telling")
        << QTime(3, 20) << 4 << 16 << "";
    // 240 + 24 = 264 against 49 * 6 = 294: exactly 30 apart, and this is near enough to the limit
    // to matter, since 28 gives no hint. The swapped reading is 49 / 5 = 9 for the hour and 264 /
    // 6 = 44 for the minutes.
    QTest::newRow("8:49 read as 9:44: the hands just 30 degrees apart")
        << QTime(8, 49) << 9 << 44 << kSwapped;
    QTest::newRow("10:49 read as 9:50: the hour hand 30 degrees ahead")
        << QTime(10, 49) << 9 << 50 << kSwapped;
    // The short hand's 12 has to count as 0 minutes here, not as 60.
    QTest::newRow("12:20 read as 4:00: the short hand's 12 as no minutes")
        << QTime(12, 20) << 4 << 0 << kSwapped;
    // 2 / 5 is 0, and an hour of 0 must be read as 12. The short hand on the 9 gives 45.
    QTest::newRow("9:02 read as 12:45: the long hand before its first number")
        << QTime(9, 2) << 12 << 45 << kSwapped;
    QTest::newRow("3:16 read as 3:15: both hands by the 3, the hour right")
        << QTime(3, 16) << 3 << 15 << "";
    QTest::newRow("10:00 read as 12 o'clock: the long hand's 12 as the hour")
        << QTime(10, 0) << 12 << 0 << kSwapped;
    // One hour too many with the minutes right, yet no "not yet" hint: at the full hour the short
    // hand stands right on the 3.
    QTest::newRow("3:00 read as 4 o'clock: no known mistake") << QTime(3, 0) << 4 << 0 << "";
}

void TestHints::reading() {
    QFETCH(QTime, hands);
    QFETCH(int, hour);
    QFETCH(int, minutes);
    QFETCH(QString, hint);
    const Hint h = readingHint({hands.hour(), hands.minute()}, hour, minutes);
    QCOMPARE(h.text, hint);
    QCOMPARE(static_cast<int>(h.kind), kindOf(hint));
}

// The target is the time asked for and set is what the child made of it. Closeness of the hands is
// judged on the time asked for: 2:16 puts them at 68 and 96 degrees, 28 apart, and gives no hint.
void TestHints::setting_data() {
    QTest::addColumn<QTime>("target");
    QTest::addColumn<QTime>("set");
    QTest::addColumn<QString>("hint");

    QTest::newRow("2:20 set with the minute hand on 2 and the hour hand on 4")
        << QTime(2, 20) << QTime(4, 10) << kSwapped;
    QTest::newRow("2:20 set with the minute hand where the hour hand goes")
        << QTime(2, 20) << QTime(4, 11) << kSwapped;
    QTest::newRow("3:00 set with the minute hand on 3 and the hour hand on 12")
        << QTime(3, 0) << QTime(12, 15) << kSwapped;
    QTest::newRow("12:30 set with the minute hand on 12 and the hour hand on 6")
        << QTime(12, 30) << QTime(6, 0) << kSwapped;
    QTest::newRow("3:15, both hands belong by the 3: no telling")
        << QTime(3, 15) << QTime(3, 17) << "";
    // Asked for hands close together, the child could not tell them apart.
    QTest::newRow("3:20 set as 4:15: the hands asked for 20 degrees apart, no telling")
        << QTime(3, 20) << QTime(4, 15) << "";
    QTest::newRow("2:16 set as 3:10: the hands asked for 28 degrees apart, no telling")
        << QTime(2, 16) << QTime(3, 10) << "";
    QTest::newRow("8:49 set as 9:40: the hands asked for just 30 degrees apart")
        << QTime(8, 49) << QTime(9, 40) << kSwapped;

    // The long hand on the number of the minutes asked for.
    QTest::newRow("3:04 set with the long hand on the 4")
        << QTime(3, 4) << QTime(3, 20) << u"ながい はりの 4は 20分です"_s;
    QTest::newRow("3:04 set with the long hand just past the 4")
        << QTime(3, 4) << QTime(3, 24) << u"ながい はりの 4は 20分です"_s;
    QTest::newRow("5:11 set with the long hand on the 11")
        << QTime(5, 11) << QTime(5, 55) << u"ながい はりの 11は 55分です"_s;
    QTest::newRow("12:01 set with the long hand on the 1")
        << QTime(12, 1) << QTime(12, 5) << u"ながい はりの 1は 5分です"_s;
    QTest::newRow("3:04 set as 3:25: past the next number, no hint")
        << QTime(3, 4) << QTime(3, 25) << "";
    // 19 / 5 is 3, so the long hand is still in the stretch of the 3. Together with 3:24 and 3:25
    // above, this fixes 20 to 24 as the minutes that count as the 4.
    QTest::newRow("3:04 set as 3:19: short of the 4, no hint") << QTime(3, 4) << QTime(3, 19) << "";
    QTest::newRow("3:04 set as 4:20: the hour wrong too, no hint")
        << QTime(3, 4) << QTime(4, 20) << "";
    QTest::newRow("3:00 set as 3:03: the long hand by the 12, no number for the minutes")
        << QTime(3, 0) << QTime(3, 3) << "";
    QTest::newRow("3:20 set with the minute hand on 3 only") << QTime(3, 20) << QTime(3, 15) << "";

    QTest::newRow("3:45 with the hour hand put on the 3")
        << QTime(3, 45) << QTime(2, 45) << u"みじかい はりは 3と 4の あいだです"_s;
    QTest::newRow("12:50 with the hour hand put on the 12")
        << QTime(12, 50) << QTime(11, 50) << u"みじかい はりは 12と 1の あいだです"_s;
    QTest::newRow("1:40 with the hour hand put on the 1")
        << QTime(1, 40) << QTime(12, 40) << u"みじかい はりは 1と 2の あいだです"_s;
    // Set to 2:32 the short hand is at 60 + 16 = 76 degrees, 14 short of the 3. A minute earlier
    // it is at 75, 15 short, and no longer counts as put on the number.
    QTest::newRow("3:32, the hour hand 14 degrees short of the 3: on it")
        << QTime(3, 32) << QTime(2, 32) << u"みじかい はりは 3と 4の あいだです"_s;
    QTest::newRow("3:31, the hour hand 15 degrees short of the 3: not on it")
        << QTime(3, 31) << QTime(2, 31) << "";
    QTest::newRow("3:15 an hour short, far from the 3") << QTime(3, 15) << QTime(2, 15) << "";
    QTest::newRow("3:45 an hour short and the minutes wrong") << QTime(3, 45) << QTime(2, 40) << "";
    QTest::newRow("3:45 set right: no hint") << QTime(3, 45) << QTime(3, 45) << "";
}

void TestHints::setting() {
    QFETCH(QTime, target);
    QFETCH(QTime, set);
    QFETCH(QString, hint);
    // The order of arguments is the reverse of the columns: first what was set, then what was
    // asked for. Both are plain hour and minute pairs, so the compiler would not notice a swap.
    const Hint h = settingHint({set.hour(), set.minute()}, {target.hour(), target.minute()});
    QCOMPARE(h.text, hint);
    QCOMPARE(static_cast<int>(h.kind), kindOf(hint));
}

QTEST_MAIN(TestHints)
#include "tst_hints.moc"

void TestHints::everyHintIsInKana() {
    // A first grader reads kana and digits; of the kanji only 時 and 分,
    // which the keypad and the readout show beside them. Every hint that any
    // time of the clock and any answer can give.
    const auto readable = [](const QString &text) {
        for (QChar c : text) {
            const bool kanji = c.script() == QChar::Script_Han;
            if (kanji && c != u'時' && c != u'分')
                return false;
        }
        return true;
    };
    // Counts the lines that weren't empty. Without it the test would pass if no hint were given at
    // all.
    int hints = 0;
    for (int ji = 1; ji <= 12; ++ji) {
        for (int fun = 0; fun < 60; ++fun) {
            for (int hour = 1; hour <= 12; ++hour) {
                // Answers chosen to set off the different mistakes: no minutes, the right minutes,
                // the number under the long hand (20 / 5 = 4) and one minute off. At 59 the last
                // one is 60, an answer no clock shows.
                for (int minutes : {0, fun, fun / 5, fun + 1}) {
                    const QString t = readingHint({ji, fun}, hour, minutes).text;
                    QVERIFY2(readable(t), qPrintable(t));
                    hints += t.isEmpty() ? 0 : 1;
                }
                // Sets the long hand half a turn away, wrapping past the hour: 45 becomes 15.
                const QString t = settingHint({ji, fun}, {hour, (fun + 30) % 60}).text;
                QVERIFY2(readable(t), qPrintable(t));
                hints += t.isEmpty() ? 0 : 1;
            }
        }
    }
    QVERIFY(hints > 0);
}
