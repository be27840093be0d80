// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's text form: format, parse, recovery from damage, and the
// safe write.
#include "file_size_limit.h"
#include "ordinary_user.h"
#include "settings_lines.h"
#include "storage/lock_number.h"
#include "storage/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// first(n) is const in Qt 6: taking it from a temporary list detaches nothing.
// clazy:excludeall=detaching-temporary

using namespace Qt::StringLiterals;

namespace {

const QSize k1920(1920, 1080);
// On this screen the dial is 768 wide and the first-run readout box 341 wide, against 480 on the
// 1920 one. Tests that need round numbers for the readout box therefore start from the first-run
// lines, which hold the 1920 values, and parse them for this size.
const QSize k1366(1366, 768);

QList<int> reportedLines(const SettingsParse &p) {
    QList<int> lines;
    for (const SettingsReport &r : p.reports)
        lines.append(r.line);
    return lines;
}

// Line `line` (from 1) of a file the writer wrote, without its line end.
QByteArray writtenLine(const QByteArray &bytes, int line) {
    // Splitting at LF alone leaves the CR on each piece, which the last step takes off. The line
    // asked for must therefore be one that ends in CR LF. A number past the end gives a text that
    // no settings line equals, so the caller's comparison fails with a readable message instead of
    // an index out of range.
    const QList<QByteArray> lines = bytes.split('\n');
    return line <= lines.size() ? lines[line - 1].chopped(1) : QByteArray("<no line>");
}

// A file that cannot be opened gives the same empty bytes as an empty file. The read-only test
// leans on this: where no file was saved, it expects empty bytes back.
QByteArray readAll(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

// QTest runs the private slots in the order they are declared, and a slot whose name ends in _data
// supplies the rows for the slot without that ending. A new test has to be declared here to run at
// all. The class has no fields, so each test builds its own values and no test depends on what an
// earlier one left in the object.
class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void firstRunFileIsTheDesignedTwentyLinesThenTheLaterOnes();
    void roundTrip_data();
    void roundTrip();
    void crLfAndLfReadAlike();
    void flagIsOnOnlyWhenUpperCaseTrue_data();
    void flagIsOnOnlyWhenUpperCaseTrue();
    void problemCountIsTakenAsText_data();
    void problemCountIsTakenAsText();
    void writtenProblemCountReadsBackAsWritten_data();
    void writtenProblemCountReadsBackAsWritten();
    void damagedLineTakesItsDefault_data();
    void damagedLineTakesItsDefault();
    void goodLinesAroundABadOneAreKept();
    void shortFileReportsEachMissingLine();
    void olderFileReadsAndWritesAsBefore();
    void fileEndingAmongTheLaterLinesReportsNone();
    void linesAfterTheLastAreIgnored();
    void lockLineOnlyWhileTheLockIsSet_data();
    void lockLineOnlyWhileTheLockIsSet();
    void lockLineNoLockWasMadeIntoTurnsTheLockOff();
    void optionLinesAfterTheTwentieth_data();
    void optionLinesAfterTheTwentieth();
    void nameLineHoldsOneLine_data();
    void nameLineHoldsOneLine();
    void nameWithLineBreaksShiftsNoLine();
    void hanLine_data();
    void hanLine();
    void runSpeedLine_data();
    void runSpeedLine();
    void repeatMissedLine_data();
    void repeatMissedLine();
    void screenDependentDefaults();
    void boxOutsideTheScreenGoesBack_data();
    void boxOutsideTheScreenGoesBack();
    void reportNamesLineAndFault_data();
    void reportNamesLineAndFault();
    void readingMissingFileGivesDefaults();
    void whatIsNoPlainFileGivesDefaults_data();
    void whatIsNoPlainFileGivesDefaults();
    void unreadableFileGivesDefaults();
    void onlyTheFirst64KiBAreRead();
    void dialSavedOffTheScreenIsClamped_data();
    void dialSavedOffTheScreenIsClamped();
    void writeThenReadFromDisk();
    void failedWriteKeepsThePreviousFile();
    void writeIntoMissingPlaceReportsError();
    void writeWhereFolderOrFileIsReadOnly_data();
    void writeWhereFolderOrFileIsReadOnly();
    void writeLeavesWhatIsNoPlainFileAlone_data();
    void writeLeavesWhatIsNoPlainFileAlone();
};

// Compares whole files byte for byte, so a changed default, a moved line or a new one fails here
// first. The helper lines have to be changed together with the writer.
void TestSettingsFile::firstRunFileIsTheDesignedTwentyLinesThenTheLaterOnes() {
    QCOMPARE(formatSettings(defaultSettings(k1920)),
             joined(firstRunLines()) + joined(firstRunLaterLines()));
}

// Each row starts from the defaults for the 1366 screen and changes a few fields. The values must
// be ones the reader takes without comment, since the test allows no report: a row with a box off
// the screen would fail even though it was written correctly.
void TestSettingsFile::roundTrip_data() {
    QTest::addColumn<SettingsValues>("values");
    const SettingsValues base = defaultSettings(k1366);

    for (int mode = 0; mode <= 2; ++mode) {
        SettingsValues v = base;
        v.mode = mode;
        QTest::addRow("mode %d", mode) << v;
    }
    for (int i = 0; i <= 2; ++i) {
        SettingsValues v = base;
        v.minuteNumbers = i;
        v.problemTimes = 2 - i;
        QTest::addRow("minute numbers %d, problem times %d", i, 2 - i) << v;
    }
    {
        SettingsValues v = base;
        v.showReadout = false;
        v.hourNumerals = false;
        v.dialFixed = true;
        v.noFixedCount = true;
        v.buttonCorner = 0;
        v.readings = v.speaking = v.coverAnswer = v.halfOfDay = v.afternoon = v.elapsedSector =
            v.han = true;
        QTest::newRow("every flag flipped, top-left button") << v;
    }
    {
        SettingsValues v = base;
        v.hourColour = 0;
        v.minuteColour = 0xFFFFFF;
        QTest::newRow("black and white hands") << v;
    }
    {
        SettingsValues v = base;
        v.hourColour = rgbColor(18, 52, 86);
        v.minuteColour = rgbColor(200, 100, 7);
        QTest::newRow("mixed colours") << v;
    }
    {
        // The dial keeps 768 - 128 = 640 columns on the screen. The readout box, 341 wide by
        // default here, keeps 341 - 300 = 41 columns, which is more than the 20-pixel strip below
        // which a box is moved.
        SettingsValues v = base;
        v.dialLeft = -128;
        v.readoutLeft = -300;
        v.readoutTop = -40;
        v.quizLeft = -150;
        v.quizTop = -250;
        QTest::newRow("negative positions, boxes still partly on screen") << v;
    }
    {
        // The upper ends of hour and minute, with both sizes at their lower limits: a readout
        // width of 79 or a quiz unit of 8 is already refused in the damaged-line rows.
        SettingsValues v = base;
        v.ji = 12;
        v.fun = 59;
        v.tsize = 80;
        v.msize = 9;
        QTest::newRow("12:59 with the smallest boxes") << v;
    }
    {
        // The lower ends of hour and minute, with a readout box as wide as the whole screen.
        SettingsValues v = base;
        v.ji = 1;
        v.fun = 0;
        v.tsize = 1366;
        v.msize = 25;
        QTest::newRow("1:00 with large boxes") << v;
    }
    {
        SettingsValues v = base;
        v.quizTask = 1;
        v.hints = false;
        QTest::newRow("setting the hands, no hints") << v;
    }
    for (int speed = 1; speed <= 2; ++speed) {
        SettingsValues v = base;
        v.runSpeed = speed;
        QTest::addRow("the running clock's speed %d", speed) << v;
    }
    {
        // Each size is the last one accepted: 16777216 for the width and 559241 for the unit are
        // refused in the damaged-line rows. The dial is 768 wide, so -767 leaves exactly one
        // column showing, and one step further left would move it.
        SettingsValues v = base;
        v.dialLeft = -767;
        v.tsize = 16777215;
        v.msize = 559240;
        v.readoutLeft = v.readoutTop = v.quizLeft = v.quizTop = 0;
        QTest::newRow("the largest boxes a window holds, the dial one pixel on the screen") << v;
    }
}

void TestSettingsFile::roundTrip() {
    QFETCH(SettingsValues, values);
    const QByteArray bytes = formatSettings(values);
    // The two counts together prove that each LF has a CR before it. A bare LF would raise only
    // the second count, and a line break let through from a text field would raise it above the
    // number of lines.
    QCOMPARE(bytes.count("\r\n"), kSettingsLineCount + kLaterLineCount);
    QCOMPARE(bytes.count('\n'), kSettingsLineCount + kLaterLineCount);
    const SettingsParse p = parseSettings(bytes, k1366);
    // The message may be built even when the check passes. value(0) gives an empty report for an
    // empty list, where an index would be out of range.
    QVERIFY2(p.reports.isEmpty(), qPrintable(p.reports.value(0).text()));
    QCOMPARE(p.values, values);
}

void TestSettingsFile::crLfAndLfReadAlike() {
    QList<QByteArray> lines = firstRunLines();
    lines[0] = "3";
    lines[18] = "1";
    const SettingsParse crlf = parseSettings(joined(lines, "\r\n"), k1920);
    const SettingsParse lf = parseSettings(joined(lines, "\n"), k1920);
    QVERIFY(crlf.reports.isEmpty());
    QVERIFY(lf.reports.isEmpty());
    QCOMPARE(lf.values, crlf.values);
    QCOMPARE(lf.values.ji, 3);
    QCOMPARE(lf.values.mode, 1);

    // No line end after the last line, and an editor's byte-order mark.
    QByteArray bare = "\xEF\xBB\xBF" + joined(lines, "\n");
    bare.chop(1);
    const SettingsParse b = parseSettings(bare, k1920);
    QVERIFY2(b.reports.isEmpty(), qPrintable(b.reports.value(0).text()));
    QCOMPARE(b.values, crlf.values);
}

void TestSettingsFile::flagIsOnOnlyWhenUpperCaseTrue_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("on");
    QTest::newRow("TRUE is on") << QByteArray("TRUE") << true;
    QTest::newRow("FALSE is off") << QByteArray("FALSE") << false;
    QTest::newRow("hand-edited True is off") << QByteArray("True") << false;
    QTest::newRow("lower case true is off") << QByteArray("true") << false;
    QTest::newRow("TRUE with a trailing blank is off") << QByteArray("TRUE ") << false;
    QTest::newRow("1 is off") << QByteArray("1") << false;
    QTest::newRow("empty line is off") << QByteArray("") << false;
}

void TestSettingsFile::flagIsOnOnlyWhenUpperCaseTrue() {
    QFETCH(QByteArray, text);
    QFETCH(bool, on);
    // Lines 7, 8, 10 and 18 all read the same way; the defaults differ, so
    // "off" is seen on lines 7 and 8 and "on" on lines 10 and 18.
    QList<QByteArray> lines = firstRunLines();
    lines[6] = lines[7] = lines[9] = lines[17] = text;
    const SettingsParse p = parseSettings(joined(lines), k1920);
    QCOMPARE(p.values.showReadout, on);
    QCOMPARE(p.values.hourNumerals, on);
    QCOMPARE(p.values.dialFixed, on);
    QCOMPARE(p.values.noFixedCount, on);
    QVERIFY(p.reports.isEmpty());
}

void TestSettingsFile::problemCountIsTakenAsText_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("digits") << QByteArray("25") << QStringLiteral("25");
    QTest::newRow("empty line gives an empty field") << QByteArray("") << QString();
    QTest::newRow("letters and blanks kept as they are")
        << QByteArray(" ab 3 ") << QStringLiteral(" ab 3 ");
    QTest::newRow("UTF-8 text") << QByteArray("１２問") << QStringLiteral("１２問");
    // The literal is split after the mark because a hex escape takes in as many hex digits as
    // follow it. Written in one piece, the 1 and 2 would become part of the last escape.
    QTest::newRow("a byte-order mark at the start is dropped") << QByteArray("\xEF\xBB\xBF"
                                                                             "12")
                                                               << QStringLiteral("12");
    QTest::newRow("two byte-order marks at the start are both dropped")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                      "12")
        << QStringLiteral("12");
    QTest::newRow("a byte-order mark inside the text is kept") << QByteArray("1\xEF\xBB\xBF"
                                                                             "2")
                                                               << QStringLiteral(u"1\uFEFF2");
}

void TestSettingsFile::problemCountIsTakenAsText() {
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    QList<QByteArray> lines = firstRunLines();
    lines[16] = line;
    const SettingsParse p = parseSettings(joined(lines), k1920);
    QVERIFY(p.reports.isEmpty());
    QCOMPARE(p.values.problemCount, text);

    SettingsValues v = p.values;
    // Writes what was read and reads it once more, so a text that reads correctly but is changed
    // by the writer fails here.
    QCOMPARE(parseSettings(formatSettings(v), k1920).values.problemCount, text);
}

// The field can hold what its line cannot: the writer gives the line that the
// reader takes back unchanged, so a second save writes the same bytes.
void TestSettingsFile::writtenProblemCountReadsBackAsWritten_data() {
    // The second column is what comes back after a save, which may be less than the field held. An
    // unremoved line break would push the later lines down by one.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kept");
    QTest::newRow("a line break inside") << QStringLiteral("1\n2") << QStringLiteral("12");
    QTest::newRow("a CR LF inside") << QStringLiteral("1\r\n2") << QStringLiteral("12");
    // Here the order of cleaning matters. The mark is not at the start until the carriage return
    // has gone, so a writer that strips marks first would leave it in the line. The reader would
    // then drop it, and the next save would write other bytes.
    QTest::newRow("a carriage return before a byte-order mark")
        << QStringLiteral(u"\r\uFEFF12") << QStringLiteral("12");
    // With the line break gone the two marks stand together at the start. Both have to go, which
    // leaves an empty field.
    QTest::newRow("a line break between two byte-order marks")
        << QStringLiteral(u"\uFEFF\n\uFEFF") << QString();
    QTest::newRow("a byte-order mark inside is kept")
        << QStringLiteral(u"1\uFEFF2") << QStringLiteral(u"1\uFEFF2");
}

void TestSettingsFile::writtenProblemCountReadsBackAsWritten() {
    QFETCH(QString, field);
    QFETCH(QString, kept);
    SettingsValues v = defaultSettings(k1920);
    v.problemCount = field;
    const QByteArray written = formatSettings(v);
    const SettingsParse again = parseSettings(written, k1920);
    QVERIFY(again.reports.isEmpty());
    QCOMPARE(again.values.problemCount, kept);
    // The second save must equal the first byte for byte. Comparing only the field would miss a
    // text that the reader quietly mends on each read.
    QCOMPARE(formatSettings(again.values), written);
}

// Each row damages one line and must lead to exactly one report that contains the given words.
// Most of the numbers sit one step past a limit, such as 0 and 13 for the hour, so a limit moved
// by one shows. A row for a new line number also needs a case in the test's switch.
void TestSettingsFile::damagedLineTakesItsDefault_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fault");

    QTest::newRow("hour 0") << 1 << QByteArray("0") << "outside 1..12";
    QTest::newRow("hour 13") << 1 << QByteArray("13") << "outside 1..12";
    QTest::newRow("minute 60") << 2 << QByteArray("60") << "outside 0..59";
    QTest::newRow("minute -1") << 2 << QByteArray("-1") << "outside 0..59";
    QTest::newRow("garbage width") << 4 << QByteArray("abc") << "not a number";
    QTest::newRow("digits then letters") << 4 << QByteArray("480px") << "not a number";
    QTest::newRow("plus sign is not taken") << 4 << QByteArray("+480") << "not a number";
    QTest::newRow("lone minus") << 5 << QByteArray("-") << "not a number";
    QTest::newRow("blank inside the digits") << 5 << QByteArray("1 0") << "not a number";
    QTest::newRow("empty integer line") << 6 << QByteArray("") << "not a number";
    // This is one more than the largest 32-bit integer, so it fails while the number is being
    // read. 2147483647 still fits and gets as far as the range check, which is why the two give
    // different faults.
    QTest::newRow("beyond 32 bits") << 6 << QByteArray("2147483648") << "too large";
    QTest::newRow("far beyond 64 bits")
        << 3 << QByteArray("99999999999999999999999") << "too large";
    // Beyond these a position plus a size, or the quiz panel's layout, no
    // longer fits in 32 bits.
    QTest::newRow("dial beyond what a window lays out")
        << 3 << QByteArray("16777216") << "outside -16777215..16777215";
    QTest::newRow("dial at the least 32-bit number")
        << 3 << QByteArray("-2147483648") << "outside -16777215..16777215";
    QTest::newRow("readout box far right of any screen")
        << 5 << QByteArray("2147483647") << "outside -16777215..16777215";
    QTest::newRow("quiz panel far above any screen")
        << 15 << QByteArray("-16777216") << "outside -16777215..16777215";
    QTest::newRow("quiz panel far left of any screen")
        << 14 << QByteArray("-2147483647") << "outside -16777215..16777215";
    QTest::newRow("readout width below its floor") << 4 << QByteArray("79") << "smallest readout";
    QTest::newRow("negative readout width") << 4 << QByteArray("-480") << "smallest readout";
    // The largest width and the largest position share the number 16777215, but the width has its
    // own wording. This row would fail if the width were sent through the plain range check.
    QTest::newRow("readout width above the largest widget")
        << 4 << QByteArray("16777216") << "above the largest readout box width 16777215";
    QTest::newRow("minute numbers index 3") << 9 << QByteArray("3") << "outside 0..2";
    QTest::newRow("minute numbers index -1") << 9 << QByteArray("-1") << "outside 0..2";
    QTest::newRow("negative colour") << 11 << QByteArray("-1") << "outside 0..16777215";
    QTest::newRow("colour above white") << 12 << QByteArray("16777216") << "outside 0..16777215";
    QTest::newRow("quiz unit below its floor") << 13 << QByteArray("8") << "smallest quiz panel";
    QTest::newRow("quiz unit one past its ceiling")
        << 13 << QByteArray("559241") << "above the largest quiz panel unit 559240";
    QTest::newRow("quiz unit whose panel would overflow")
        << 13 << QByteArray("2147483647") << "above the largest quiz panel unit";
    QTest::newRow("problem times index 3") << 16 << QByteArray("3") << "outside 0..2";
    QTest::newRow("mode 3") << 19 << QByteArray("3") << "outside 0..2";
    QTest::newRow("button corner 2") << 20 << QByteArray("2") << "outside 0..1";
    QTest::newRow("quiz task 3") << 21 << QByteArray("3") << "outside 0..2";
    QTest::newRow("a word for the quiz task") << 21 << QByteArray("set") << "not a number";
    QTest::newRow("empty quiz task line") << 21 << QByteArray("") << "not a number";
    // The first twenty lines read any other text as off; a later flag keeps
    // its default instead.
    QTest::newRow("hints True") << 22 << QByteArray("True") << "neither TRUE nor FALSE";
    QTest::newRow("empty hints line") << 22 << QByteArray("") << "neither TRUE nor FALSE";
}

void TestSettingsFile::damagedLineTakesItsDefault() {
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);

    // Every line holds a value other than its default, so a bad line that
    // falls back shows, and a good line that was dropped shows too.
    SettingsValues changed;
    // The values must also be in range and keep both boxes and the dial on the 1920 x 1080 screen.
    // Anything the reader wanted to move would add a second report and break the count of one.
    // This has to stay true when the damaged line goes back to its default, such as a readout
    // width of 480 at left edge 70.
    changed.ji = 3;
    changed.fun = 45;
    changed.dialLeft = 100;
    changed.tsize = 300;
    changed.readoutLeft = 70;
    changed.readoutTop = 80;
    changed.showReadout = false;
    changed.hourNumerals = false;
    changed.minuteNumbers = 2;
    changed.dialFixed = true;
    changed.hourColour = 0x123456;
    changed.minuteColour = 0x654321;
    changed.msize = 12;
    changed.quizLeft = 30;
    changed.quizTop = 40;
    changed.problemTimes = 0;
    changed.problemCount = QStringLiteral("7");
    changed.noFixedCount = true;
    changed.mode = 1;
    changed.buttonCorner = 0;
    changed.quizTask = 1;
    changed.hints = false;

    // The pieces keep their CR, so the replacement gets one too, and joining with LF restores the
    // file's line ends. The file ends in a line end, so the last piece is empty and joining puts
    // the final LF back.
    QList<QByteArray> lines = formatSettings(changed).split('\n');
    lines[line - 1] = text + '\r';
    const SettingsParse p = parseSettings(lines.join('\n'), k1920);

    QCOMPARE(p.reports.size(), 1);
    // The report has to name the line that was damaged and not merely exist: a miscounted line
    // would send the user to the wrong place in the file.
    QCOMPARE(p.reports[0].line, line);
    QVERIFY2(p.reports[0].what.contains(fault), qPrintable(p.reports[0].what));

    // The bad line takes its first-run value; every other line keeps the file's.
    const SettingsValues d = defaultSettings(k1920);
    SettingsValues expected = changed;
    switch (line) {
    case 1:
        expected.ji = d.ji;
        break;
    case 2:
        expected.fun = d.fun;
        break;
    case 3:
        expected.dialLeft = d.dialLeft;
        break;
    case 4:
        expected.tsize = d.tsize;
        break;
    case 5:
        expected.readoutLeft = d.readoutLeft;
        break;
    case 6:
        expected.readoutTop = d.readoutTop;
        break;
    case 9:
        expected.minuteNumbers = d.minuteNumbers;
        break;
    case 11:
        expected.hourColour = d.hourColour;
        break;
    case 12:
        expected.minuteColour = d.minuteColour;
        break;
    case 13:
        expected.msize = d.msize;
        break;
    case 14:
        expected.quizLeft = d.quizLeft;
        break;
    case 15:
        expected.quizTop = d.quizTop;
        break;
    case 16:
        expected.problemTimes = d.problemTimes;
        break;
    case 19:
        expected.mode = d.mode;
        break;
    case 20:
        expected.buttonCorner = d.buttonCorner;
        break;
    case 21:
        expected.quizTask = d.quizTask;
        break;
    case 22:
        expected.hints = d.hints;
        break;
    default:
        // Stops a row whose line has no case. Without this the expected values would still hold
        // the changed one, and the failure would look like a fault in the reader.
        QFAIL("no row for this line");
    }
    QCOMPARE(p.values, expected);
}

// One bad line must not cost the user the rest of the file. The hour goes back to 10 with a
// report, while the line right after it and the last two of the twenty are still taken.
void TestSettingsFile::goodLinesAroundABadOneAreKept() {
    // Blanks around an integer are let go: a hand edit leaves them unseen.
    QList<QByteArray> lines = firstRunLines();
    lines[0] = "x";
    lines[1] = " 30\t";
    lines[18] = "2";
    lines[19] = "0";
    const SettingsParse p = parseSettings(joined(lines), k1920);
    QCOMPARE(reportedLines(p), QList<int>{1});
    QCOMPARE(p.values.ji, 10);
    QCOMPARE(p.values.fun, 30);
    QCOMPARE(p.values.mode, 2);
    QCOMPARE(p.values.buttonCorner, 0);
}

void TestSettingsFile::shortFileReportsEachMissingLine() {
    QList<QByteArray> lines = firstRunLines();
    lines[18] = "1";
    lines[19] = "0";

    // Nineteen lines: the mode is taken, the button corner is missing.
    const SettingsParse nineteen = parseSettings(joined(lines.first(19)), k1920);
    QCOMPARE(reportedLines(nineteen), QList<int>{20});
    QVERIFY(nineteen.reports[0].what.contains(QStringLiteral("missing")));
    QCOMPARE(nineteen.values.mode, 1);
    QCOMPARE(nineteen.values.buttonCorner, 1);

    // An empty file: every line missing, every value its default.
    const SettingsParse empty = parseSettings(QByteArray(), k1920);
    QList<int> all;
    for (int i = 1; i <= kSettingsLineCount; ++i)
        all.append(i);
    QCOMPARE(reportedLines(empty), all);
    QCOMPARE(empty.values, defaultSettings(k1920));
}

// A file of twenty lines is complete. The reader fills in the later values without a report, and
// saving adds their lines at the end without touching the twenty. With changed values in lines
// such as 7, 16 and 17, a rewrite that fell back to defaults would not match.
void TestSettingsFile::olderFileReadsAndWritesAsBefore() {
    // Twenty lines, none at its first-run value where it has a choice.
    QList<QByteArray> lines = firstRunLines();
    lines[0] = "4";
    lines[6] = "FALSE";
    lines[15] = "0";
    lines[16] = "12";
    lines[18] = "2";
    lines[19] = "0";
    const SettingsParse p = parseSettings(joined(lines), k1920);
    QVERIFY2(p.reports.isEmpty(), qPrintable(p.reports.value(0).text()));
    QCOMPARE(p.values.ji, 4);
    QCOMPARE(p.values.showReadout, false);
    QCOMPARE(p.values.problemTimes, 0);
    QCOMPARE(p.values.problemCount, QStringLiteral("12"));
    QCOMPARE(p.values.mode, 2);
    QCOMPARE(p.values.buttonCorner, 0);
    QCOMPARE(p.values.quizTask, 0);
    QCOMPARE(p.values.hints, true);
    // Written back: its own twenty lines as they were, then the later ones.
    QCOMPARE(formatSettings(p.values), joined(lines) + joined(firstRunLaterLines()));
}

void TestSettingsFile::fileEndingAmongTheLaterLinesReportsNone() {
    // Written by a program that knew line 21 only.
    const QList<QByteArray> lines = firstRunLines() << "1";
    const SettingsParse p = parseSettings(joined(lines), k1920);
    QVERIFY2(p.reports.isEmpty(), qPrintable(p.reports.value(0).text()));
    QCOMPARE(p.values.quizTask, 1);
    QCOMPARE(p.values.hints, true);
}

void TestSettingsFile::linesAfterTheLastAreIgnored() {
    // The lock's line is filled with a valid lock, because a plain number there would be reported
    // and the test wants no reports. Corner and hints are moved off their defaults too, so the
    // extra lines at the end must leave the real ones readable.
    QList<QByteArray> lines =
        withLine(firstRunLines() + firstRunLaterLines(), kLockLine,
                 lockLineFor(QStringLiteral("2580"), QByteArray(16, 's'), 1).toLatin1());
    lines[19] = "0";
    lines[21] = "FALSE";
    lines << "garbage"
          << "99"
          << "TRUE";
    const SettingsParse p = parseSettings(joined(lines), k1920);
    QVERIFY2(p.reports.isEmpty(), qPrintable(p.reports.value(0).text()));
    QCOMPARE(p.values.buttonCorner, 0);
    QCOMPARE(p.values.hints, false);
    // The number is checked through lockNumberMatches, which shows that the lock read from the
    // file still opens with it.
    QVERIFY(lockNumberMatches(p.values.teacherLock, QStringLiteral("2580")));
}

void TestSettingsFile::lockLineOnlyWhileTheLockIsSet_data() {
    QTest::addColumn<QList<QByteArray>>("file");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QList<QByteArray>>("written");
    const QList<QByteArray> older = firstRunLines() + olderLaterLines();
    const QList<QByteArray> now = firstRunLines() + firstRunLaterLines();
    const QByteArray lock = lockLineFor(u"2580"_s, QByteArray(16, 's'), 1).toLatin1();
    QTest::newRow("an older program's 29 lines: no lock, its line empty") << older << false << now;
    QTest::newRow("the lock's line after them: the lock, and its line again")
        << (older + QList<QByteArray>{lock}) << true << withLine(now, kLockLine, lock);
    // The way out for a forgotten number: the line emptied, never deleted.
    QTest::newRow("the lock's line emptied by hand: no lock")
        << withLine(now, kLockLine, "") << false << now;
    QTest::newRow("a file of twenty lines: no lock, and the later lines")
        << firstRunLines() << false << now;
}

// The last comparison covers two things: a set lock comes back out byte for byte, and a file that
// ended early is filled up to the full number of lines. If an existing lock were written
// differently on each save, the locked row would fail.
void TestSettingsFile::lockLineOnlyWhileTheLockIsSet() {
    QFETCH(QList<QByteArray>, file);
    QFETCH(bool, locked);
    QFETCH(QList<QByteArray>, written);
    const SettingsParse p = parseSettings(joined(file), k1920);
    QVERIFY2(p.reports.isEmpty(), qPrintable(p.reports.value(0).text()));
    QCOMPARE(!p.values.teacherLock.isEmpty(), locked);
    if (locked)
        QVERIFY(lockNumberMatches(p.values.teacherLock, u"2580"_s));
    QCOMPARE(formatSettings(p.values), joined(written));
}

void TestSettingsFile::lockLineNoLockWasMadeIntoTurnsTheLockOff() {
    // A number typed in by hand is no key: the lock is off, and says so.
    const SettingsParse p = parseSettings(
        joined(withLine(firstRunLines() + firstRunLaterLines(), kLockLine, "2580")), k1920);
    QCOMPARE(p.reports.size(), 1);
    QCOMPARE(p.reports[0].line, 30);
    QVERIFY(p.values.teacherLock.isEmpty());
    QCOMPARE(formatSettings(p.values), joined(firstRunLines() + firstRunLaterLines()));
}

// The rows tell a line that is absent from one that is there but wrong. The first keeps its
// default in silence; the second keeps it too but is reported, even when it is empty.
void TestSettingsFile::optionLinesAfterTheTwentieth_data() {
    QTest::addColumn<QList<QByteArray>>("after20"); // the lines after the 22nd
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<QList<bool>>("options"); // lines 23 to 28

    const QList<bool> off{false, false, false, false, false, false};
    // An older clock's file: everything reads as it always did.
    QTest::newRow("a file without these lines leaves every option off, unreported")
        << QList<QByteArray>{} << QList<int>{} << off;
    QTest::newRow("a file of twenty-four lines keeps the rest off, unreported")
        << QList<QByteArray>{"TRUE", "TRUE"} << QList<int>{}
        << QList<bool>{true, true, false, false, false, false};
    for (int i = 0; i < 5; ++i) {
        QList<QByteArray> lines = readoutOptionLines();
        lines[i] = "TRUE";
        QList<bool> on = off;
        on[i] = true;
        QTest::addRow("line %d on", 23 + i) << lines << QList<int>{} << on;
    }
    QList<bool> sectorOn = off;
    sectorOn[5] = true;
    QTest::newRow("line 28 on") << readoutOptionLines() + QList<QByteArray>{"TRUE"} << QList<int>{}
                                << sectorOn;
    QTest::newRow("a hand-edited line 28 is reported and stays off")
        << readoutOptionLines() + QList<QByteArray>{"true"} << QList<int>{28} << off;
    QList<QByteArray> damaged = readoutOptionLines();
    damaged[0] = "True";
    damaged[2] = "yes";
    damaged[3] = "TRUE";
    QTest::newRow("hand-edited lines take their default with a report, the good one is kept")
        << damaged << QList<int>{23, 25} << QList<bool>{false, false, false, true, false, false};
    QTest::newRow("an empty line that is there is reported")
        << QList<QByteArray>{"TRUE", ""} << QList<int>{24}
        << QList<bool>{true, false, false, false, false, false};
}

void TestSettingsFile::optionLinesAfterTheTwentieth() {
    QFETCH(QList<QByteArray>, after20);
    QFETCH(QList<int>, reported);
    QFETCH(QList<bool>, options);
    // After the quiz's two later lines, at their first-run values.
    const SettingsParse p =
        parseSettings(joined(firstRunLines() + firstRunLaterLines().first(2) + after20), k1920);
    QCOMPARE(reportedLines(p), reported);
    const SettingsValues &v = p.values;
    // The list must name the fields in the order of their lines, 23 to 28, as the rows' expected
    // values do.
    QCOMPARE((QList<bool>{v.readings, v.speaking, v.coverAnswer, v.halfOfDay, v.afternoon,
                          v.elapsedSector}),
             options);
    // The first twenty lines mean what they always did.
    SettingsValues first = v;
    // With the six options switched off again, all that is left must equal the defaults. This
    // catches an option line that also changes some other value.
    first.readings = first.speaking = first.coverAnswer = first.halfOfDay = first.afternoon =
        first.elapsedSector = false;
    QCOMPARE(first, defaultSettings(k1920));
}

// The line end is part of each row, because several rows are about how the line ends. The name
// loses line breaks, stray carriage returns and leading byte-order marks without a report, so
// whatever is left fits on one line when it is saved.
void TestSettingsFile::nameLineHoldsOneLine_data() {
    QTest::addColumn<QByteArray>("line"); // line 29 as the file has it, line end and all
    QTest::addColumn<QString>("name");

    QTest::newRow("a Japanese name") << QByteArray("はなこ\r\n") << u"はなこ"_s;
    QTest::newRow("commas and quotes are no matter in a line")
        << QByteArray("\"a\", b\r\n") << u"\"a\", b"_s;
    QTest::newRow("a byte-order mark a text editor put before it")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFはなこ\r\n") << u"はなこ"_s;
    QTest::newRow("a stray CR inside and at the end")
        << QByteArray("はな\rこ\r\r\n") << u"はなこ"_s;
    QTest::newRow("a Unicode line separator") << QByteArray("はな\xE2\x80\xA8こ\n") << u"はなこ"_s;
    QTest::newRow("an empty line: no name") << QByteArray("\r\n") << QString();
    QTest::newRow("the last line without its line end") << QByteArray("ゆい") << u"ゆい"_s;
    // The name field takes twenty UTF-16 units; a file may hold more.
    QTest::newRow("twenty characters are kept")
        << QByteArray("abcdefghijklmnopqrst\r\n") << u"abcdefghijklmnopqrst"_s;
    QTest::newRow("a longer name is cut to twenty")
        << QByteArray("abcdefghijklmnopqrstuvwxyz\r\n") << u"abcdefghijklmnopqrst"_s;
    // Nineteen letters come first, so the emoji's two units would be the 20th and 21st. A cut at
    // twenty would keep half of it, so the whole character goes and the name ends at nineteen. The
    // z after it is not moved up to fill the gap.
    QTest::newRow("a character of two units is not cut in half")
        << QByteArray("abcdefghijklmnopqrs\xF0\x9F\x98\x80z\r\n") << u"abcdefghijklmnopqrs"_s;
}

void TestSettingsFile::nameLineHoldsOneLine() {
    QFETCH(QByteArray, line);
    QFETCH(QString, name);
    const QByteArray bytes = joined(firstRunLines() + firstRunLaterLines().first(8)) + line;
    const SettingsParse p = parseSettings(bytes, k1920);
    QCOMPARE(p.values.childName, name);
    QCOMPARE(reportedLines(p), QList<int>{});
    // What was read is written and read back the same.
    const QByteArray again = formatSettings(p.values);
    // The name was already shortened and cleaned on reading, so writing it must change nothing
    // more. The next check looks at the line itself, in case the reader would mend a badly written
    // one.
    QCOMPARE(parseSettings(again, k1920).values, p.values);
    QCOMPARE(writtenLine(again, settingsLineOf(&SettingsValues::childName)), name.toUtf8());
}

void TestSettingsFile::nameWithLineBreaksShiftsNoLine() {
    SettingsValues v = defaultSettings(k1920);
    v.childName = u"one\r\ntwo\n"_s;
    v.afternoon = true;
    const QByteArray bytes = formatSettings(v);
    // The name holds two LFs. If the writer let them through, the count would be two too high and
    // the lines that follow the name would be read as the wrong settings.
    QCOMPARE(bytes.count('\n'), kSettingsLinesWritten);
    const SettingsParse p = parseSettings(bytes, k1920);
    QCOMPARE(p.values.childName, u"onetwo"_s);
    QVERIFY(p.values.afternoon);
}

void TestSettingsFile::hanLine_data() {
    QTest::addColumn<QList<QByteArray>>("fromHan"); // the file's lines from はん's line on
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("han");

    // Every clock before this one wrote a file that ends before the line.
    QTest::newRow("a file without the line keeps it off, unreported")
        << QList<QByteArray>{} << false << false;
    QTest::newRow("TRUE turns it on") << QList<QByteArray>{"TRUE"} << false << true;
    QTest::newRow("FALSE keeps it off") << QList<QByteArray>{"FALSE"} << false << false;
    QTest::newRow("a hand-edited true is reported and stays off")
        << QList<QByteArray>{"true"} << true << false;
    QTest::newRow("an empty line that is there is reported")
        << QList<QByteArray>{""} << true << false;
}

void TestSettingsFile::hanLine() {
    QFETCH(QList<QByteArray>, fromHan);
    QFETCH(bool, reported);
    QFETCH(bool, han);
    // The line number is looked up by field and not written out, so the test follows the line if
    // it moves. The check after it makes sure that it is one of the later lines, whose absence is
    // not reported.
    const int line = settingsLineOf(&SettingsValues::han);
    QVERIFY(line > kSettingsLineCount);
    // The lines before it, each away from its first run's value where it has
    // a choice, so that a line read or written out of its place shows.
    QList<QByteArray> before = (firstRunLines() + firstRunLaterLines()).first(line - 1);
    before[0] = "4";
    before[18] = "2";
    before[19] = "0";
    before[20] = "1";
    before[21] = "FALSE";
    for (int i = 22; i < 28; ++i)
        before[i] = "TRUE";
    before[28] = "はなこ";

    const SettingsParse p = parseSettings(joined(before + fromHan), k1920);
    QCOMPARE(reportedLines(p), reported ? QList<int>{line} : QList<int>{});
    QCOMPARE(p.values.han, han);
    // Everything before it reads as it does from a file without it.
    SettingsValues rest = p.values;
    rest.han = false;
    // The same file without the line is read for comparison. Its flag is off by default, so after
    // switching it off in the copy, any other difference means that the line leaked into another
    // setting.
    QCOMPARE(rest, parseSettings(joined(before), k1920).values);
    QCOMPARE(rest.childName, u"はなこ"_s);

    // Written back: the lines before it byte for byte, then its own.
    const QByteArray written = formatSettings(p.values);
    // Only the start of the file is compared, because more lines follow this one. The line itself
    // and the total number of lines are checked separately.
    QVERIFY(written.startsWith(joined(before)));
    QCOMPARE(writtenLine(written, line), han ? QByteArray("TRUE") : QByteArray("FALSE"));
    QCOMPARE(written.count("\r\n"), kSettingsLinesWritten);
}

// A null text stands for a file that ends before the line, an empty one for a line with nothing on
// it. Both run at speed 0, but only the second is reported.
void TestSettingsFile::runSpeedLine_data() {
    QTest::addColumn<QByteArray>("text"); // the line as the file has it; null: no such line
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("fault"); // empty: nothing reported

    QTest::newRow("a file from before the line runs at ふつう, unreported")
        << QByteArray() << 0 << QString();
    QTest::newRow("ふつう") << QByteArray("0") << 0 << QString();
    QTest::newRow("60ばい") << QByteArray("1") << 1 << QString();
    QTest::newRow("600ばい") << QByteArray("2") << 2 << QString();
    QTest::newRow("blanks around the number") << QByteArray(" 2 ") << 2 << QString();
    QTest::newRow("a speed past the choices runs at ふつう, reported")
        << QByteArray("3") << 0 << u"outside 0..2"_s;
    QTest::newRow("a negative speed") << QByteArray("-1") << 0 << u"outside 0..2"_s;
    QTest::newRow("a word") << QByteArray("fast") << 0 << u"not a number"_s;
    QTest::newRow("an empty line that is there") << QByteArray("") << 0 << u"not a number"_s;
}

void TestSettingsFile::runSpeedLine() {
    QFETCH(QByteArray, text);
    QFETCH(int, speed);
    QFETCH(QString, fault);

    const int line = settingsLineOf(&SettingsValues::runSpeed);
    QVERIFY(line > kSettingsLineCount);
    QList<QByteArray> lines = firstRunLines() + firstRunLaterLines();
    // This must ask for null and not for empty: QByteArray("") is empty but not null, and has to
    // stay in the file as an empty line. Cutting just before the line also removes the lines after
    // it, which then take their defaults.
    if (text.isNull())
        lines = lines.first(line - 1);
    else
        lines[line - 1] = text;
    const SettingsParse p = parseSettings(joined(lines), k1920);
    QCOMPARE(p.values.runSpeed, speed);
    if (fault.isEmpty()) {
        QCOMPARE(reportedLines(p), QList<int>{});
    } else {
        QCOMPARE(reportedLines(p), QList<int>{line});
        QVERIFY2(p.reports[0].what.contains(fault), qPrintable(p.reports[0].what));
    }
    // Every other line means what it did, and the speed is written on its own line.
    SettingsValues others = p.values;
    others.runSpeed = 0;
    QCOMPARE(others, defaultSettings(k1920));
    // The pieces of the split still end in CR, so the expected text does too. A speed that was
    // refused is written as 0, which means the bad text is gone after one save.
    QCOMPARE(formatSettings(p.values).split('\n').value(line - 1),
             QByteArray::number(speed) + '\r');
}

void TestSettingsFile::repeatMissedLine_data() {
    QTest::addColumn<QByteArray>("text"); // the line as the file has it; null: no such line
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("on");

    QTest::newRow("a file from before the line keeps it off, unreported")
        << QByteArray() << false << false;
    QTest::newRow("TRUE turns it on") << QByteArray("TRUE") << false << true;
    QTest::newRow("FALSE keeps it off") << QByteArray("FALSE") << false << false;
    QTest::newRow("a hand-edited 1 is reported and stays off") << QByteArray("1") << true << false;
    QTest::newRow("an empty line that is there is reported") << QByteArray("") << true << false;
}

void TestSettingsFile::repeatMissedLine() {
    QFETCH(QByteArray, text);
    QFETCH(bool, reported);
    QFETCH(bool, on);
    const int line = settingsLineOf(&SettingsValues::repeatMissed);
    QVERIFY(line > kSettingsLineCount);
    // The lines before it away from a first run's values where they have a
    // choice, so that a line read or written out of its place shows.
    QList<QByteArray> before = (firstRunLines() + firstRunLaterLines()).first(line - 1);
    before[15] = "0";
    before[20] = "1";
    before[28] = "はなこ";
    before[30] = "TRUE";
    before[31] = "2";
    const QList<QByteArray> lines = text.isNull() ? before : before + QList<QByteArray>{text};
    const SettingsParse p = parseSettings(joined(lines), k1920);
    QCOMPARE(reportedLines(p), reported ? QList<int>{line} : QList<int>{});
    QCOMPARE(p.values.repeatMissed, on);
    SettingsValues rest = p.values;
    rest.repeatMissed = false;
    QCOMPARE(rest, parseSettings(joined(before), k1920).values);
    QVERIFY(rest.han);
    QCOMPARE(rest.runSpeed, 2);
    // Written back: the lines before it byte for byte, then its own.
    const QByteArray written = formatSettings(p.values);
    // Compares the whole file, which holds only while this line is the last one written. A setting
    // added after it makes this check fail, and the expected text then needs the new line's
    // default.
    QCOMPARE(written, joined(before) + (on ? "TRUE\r\n" : "FALSE\r\n"));
}

void TestSettingsFile::screenDependentDefaults() {
    // The dial's left edge and the readout width follow the screen; a missing
    // line 3 on a portrait screen puts the dial partly off the left edge.
    QList<QByteArray> lines = firstRunLines().first(2);
    // The dial is as wide as the screen is high and stands in the middle: (768 - 1024) / 2 = -128,
    // and (1366 - 768) / 2 = 299. The readout box takes a quarter of the screen's width: 768 / 4 =
    // 192, and 1366 / 4 = 341 with the half dropped.
    const SettingsParse portrait = parseSettings(joined(lines), QSize(768, 1024));
    QCOMPARE(portrait.values.dialLeft, -128);
    QCOMPARE(portrait.values.tsize, 192);
    const SettingsParse wide = parseSettings(joined(lines), k1366);
    QCOMPARE(wide.values.dialLeft, 299);
    QCOMPARE(wide.values.tsize, 341);
}

// Each edge is tried at the first position that shows nothing and at the last that shows one
// pixel. A box that shows nothing goes home with both coordinates, to 50, 50 or 20, 200. One that
// shows too little moves only along the short side, until 20 pixels show: right at 1366 - 20 =
// 1346, left at 20 - 480 = -460, top at 20 - 120 = -100.
void TestSettingsFile::boxOutsideTheScreenGoesBack_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QPoint>("at");      // where the box is put
    QTest::addColumn<QString>("report"); // what the report says, none when empty

    // On 1366 x 768, readout box 480 x 120 at 60, 60 and quiz panel 210 x 300
    // at 70, 70; wholly outside goes home, less than a 20-pixel strip comes in.
    const QString home = QStringLiteral("outside the 1366 x 768 screen");
    const QString in = QStringLiteral("shows too little of itself on the 1366 x 768 screen");
    QTest::newRow("readout box right of the screen")
        << 5 << QByteArray("1366") << QPoint(50, 50) << home;
    QTest::newRow("readout box one pixel on the right")
        << 5 << QByteArray("1365") << QPoint(1346, 60) << in;
    QTest::newRow("readout box a strip on the right")
        << 5 << QByteArray("1346") << QPoint(1346, 60) << QString();
    QTest::newRow("readout box left of the screen")
        << 5 << QByteArray("-480") << QPoint(50, 50) << home;
    QTest::newRow("readout box one pixel on the left")
        << 5 << QByteArray("-479") << QPoint(-460, 60) << in;
    QTest::newRow("readout box a strip on the left")
        << 5 << QByteArray("-460") << QPoint(-460, 60) << QString();
    QTest::newRow("readout box below the screen")
        << 6 << QByteArray("768") << QPoint(50, 50) << home;
    QTest::newRow("readout box above the screen")
        << 6 << QByteArray("-120") << QPoint(50, 50) << home;
    QTest::newRow("readout box one pixel at the top")
        << 6 << QByteArray("-119") << QPoint(60, -100) << in;
    QTest::newRow("quiz panel right of the screen")
        << 14 << QByteArray("1700") << QPoint(20, 200) << home;
    QTest::newRow("quiz panel left of the screen")
        << 14 << QByteArray("-210") << QPoint(20, 200) << home;
    QTest::newRow("quiz panel one pixel on the left")
        << 14 << QByteArray("-209") << QPoint(-190, 70) << in;
    QTest::newRow("quiz panel below the screen")
        << 15 << QByteArray("1000") << QPoint(20, 200) << home;
    QTest::newRow("quiz panel one pixel at the bottom")
        << 15 << QByteArray("767") << QPoint(70, 748) << in;
    QTest::newRow("quiz panel above the screen")
        << 15 << QByteArray("-300") << QPoint(20, 200) << home;
}

void TestSettingsFile::boxOutsideTheScreenGoesBack() {
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(QPoint, at);
    QFETCH(QString, report);

    // These lines bring the readout width of 480 with them. The default for this screen would be
    // 341, and the row at -460 would then lie wholly outside instead of showing a strip.
    QList<QByteArray> lines = firstRunLines();
    lines[4] = lines[5] = "60";   // readout box at 60, 60
    lines[13] = lines[14] = "70"; // quiz panel at 70, 70
    lines[line - 1] = text;
    const SettingsParse p = parseSettings(joined(lines), k1366);

    const bool readout = line == 5 || line == 6;
    const QPoint readoutAt(p.values.readoutLeft, p.values.readoutTop);
    const QPoint quizAt(p.values.quizLeft, p.values.quizTop);
    QCOMPARE(readout ? readoutAt : quizAt, at);
    if (report.isEmpty()) {
        QVERIFY(p.reports.isEmpty());
    } else {
        QCOMPARE(reportedLines(p), QList<int>{readout ? 5 : 14});
        QVERIFY2(p.reports[0].what.contains(report), qPrintable(p.reports[0].what));
    }
    // The other box stays where the file put it.
    QCOMPARE(readout ? quizAt : readoutAt, QPoint(readout ? 70 : 60, readout ? 70 : 60));
}

// Here the whole sentence is compared, not a part of it. Text that is no number is quoted, a
// number out of range is shown bare, and each sentence ends with the value used instead, which for
// the width is the 1920 screen's 480.
void TestSettingsFile::reportNamesLineAndFault_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("report");
    QTest::newRow("a word for the width")
        << 4 << QByteArray("abc")
        << QStringLiteral("qelvo.ini line 4: \"abc\" is not a number; using 480");
    // A file that is no settings file still gives one short line a fault.
    QTest::newRow("control characters stay on one line")
        << 4 << QByteArray("4\r8\x1b[2J")
        << QStringLiteral("qelvo.ini line 4: \"4\uFFFD8\uFFFD[2J\" "
                          "is not a number; using 480");
    // A hundred letters come out as forty and an ellipsis, so a huge line cannot fill the log.
    QTest::newRow("a long line is cut")
        << 4 << QByteArray(100, 'x')
        << QStringLiteral("qelvo.ini line 4: \"%1…\" is not a number; using 480")
               .arg(QString(40, u'x'));
    QTest::newRow("a later line names its own number")
        << 21 << QByteArray("3") << QStringLiteral("qelvo.ini line 21: 3 is outside 0..2; using 0");
    QTest::newRow("a later flag names the two it takes")
        << 22 << QByteArray("yes")
        << QStringLiteral("qelvo.ini line 22: \"yes\" is neither TRUE nor FALSE; using TRUE");
}

void TestSettingsFile::reportNamesLineAndFault() {
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(QString, report);
    QList<QByteArray> lines = firstRunLines() + firstRunLaterLines();
    lines[line - 1] = text;
    const SettingsParse p = parseSettings(joined(lines), k1920);
    QCOMPARE(p.reports.size(), 1);
    QCOMPARE(p.reports[0].text(), report);
}

// No file is the normal state at a first start, so nothing is reported. That differs from an empty
// file, which gives a report for each of its twenty missing lines, so the reader must not treat
// the two alike.
void TestSettingsFile::readingMissingFileGivesDefaults() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const SettingsRead r = readSettingsFile(dir.filePath(QStringLiteral("qelvo.ini")), k1366);
    QVERIFY(!r.found);
    QVERIFY(r.parse.reports.isEmpty());
    QCOMPARE(r.parse.values, defaultSettings(k1366));
}

void TestSettingsFile::whatIsNoPlainFileGivesDefaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("report");
    QTest::newRow("a folder") << "folder"
                              << "qelvo.ini: is a folder, not a file; using the defaults";
    // Opening it would wait for a writer that never comes.
    QTest::newRow("a named pipe") << "fifo"
                                  << "qelvo.ini: is a named pipe, not a file; using the defaults";
    // Reading it would never end.
    QTest::newRow("a link to an endless device")
        << "device"
        << "qelvo.ini: is a device, not a file; using the defaults";
}

// Something is there, so it counts as found, but only one report about the file is given and not
// twenty about missing lines. If the check of the kind were lost, the pipe or the device would
// make this test hang rather than fail.
void TestSettingsFile::whatIsNoPlainFileGivesDefaults() {
    QFETCH(QString, kind);
    QFETCH(QString, report);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("qelvo.ini"));
    if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("qelvo.ini")));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    const SettingsRead r = readSettingsFile(path, k1366);
    QVERIFY(r.found);
    QCOMPARE(r.parse.values, defaultSettings(k1366));
    QCOMPARE(r.parse.reports.size(), 1);
    QCOMPARE(r.parse.reports[0].text(), report);
}

// The hour is written as 3, so a read that succeeded after all would not equal the defaults. Root
// may read a file whatever its permissions say, so the test needs an ordinary user and is skipped
// when it cannot have one.
void TestSettingsFile::unreadableFileGivesDefaults() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A temporary folder is open to its owner only. Others get the right to enter it, so that the
    // read fails at the file and not already at the folder.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ExeGroup |
                                                  QFile::ExeOther));
    const QString path = dir.filePath(QStringLiteral("qelvo.ini"));
    QList<QByteArray> lines = firstRunLines();
    lines[0] = "3";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(joined(lines));
    f.close();
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));

    // Made only after the file is written and its permissions are set, and kept until the test
    // returns, so the read happens while it is in force.
    const OrdinaryUser user(dir.path());
    if (!user.ok)
        QSKIP(qPrintable(user.reason));
    const SettingsRead r = readSettingsFile(path, k1366);
    QVERIFY(r.found);
    QCOMPARE(r.parse.values, defaultSettings(k1366));
    QCOMPARE(r.parse.reports.size(), 1);
    QVERIFY2(r.parse.reports[0].text().startsWith(QStringLiteral("qelvo.ini: cannot be read (")),
             qPrintable(r.parse.reports[0].text()));
}

void TestSettingsFile::onlyTheFirst64KiBAreRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("qelvo.ini"));
    // Line 17 runs past the first 64 KiB, so lines 18 to 20 lie beyond them.
    QList<QByteArray> lines = firstRunLines();
    lines[0] = "3";
    // 70000 digits are more than 65536, so the cut falls inside this line. The three lines after
    // it hold values other than their defaults, and would show in the last checks if the reader
    // went past the limit.
    lines[16] = QByteArray(70000, '7');
    lines[17] = "TRUE";
    lines[18] = "2";
    lines[19] = "0";
    QByteArray bytes = joined(lines);
    // ...and a great deal more after the twentieth line.
    bytes += QByteArray(20 * 1024 * 1024, 'z');
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();

    const SettingsRead r = readSettingsFile(path, k1366);
    QVERIFY(r.found);
    QCOMPARE(reportedLines(r.parse), (QList<int>{0, 18, 19, 20}));
    QCOMPARE(r.parse.reports[0].text(),
             QStringLiteral("qelvo.ini: is %1 bytes long; only its first 65536 are read")
                 .arg(bytes.size()));
    QCOMPARE(r.parse.values.ji, 3);
    QVERIFY(r.parse.values.problemCount.size() < kMaxSettingsBytes);
    QCOMPARE(r.parse.values.noFixedCount, false);
    QCOMPARE(r.parse.values.mode, 0);
    QCOMPARE(r.parse.values.buttonCorner, 1);
}

// The dial is held to a looser rule than the boxes: one visible column is enough, and no 20-pixel
// strip is asked for. Only a dial wholly outside is moved, until it is flush with the edge it
// left: on the right at 1366 - 768 = 598, on the left at 0. On the portrait screen the dial is
// 1024 wide, so flush right is 768 - 1024 = -256.
void TestSettingsFile::dialSavedOffTheScreenIsClamped_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("reported");
    // On 1366 x 768 the dial is 768 wide.
    QTest::newRow("right of the screen: flush with its right edge")
        << k1366 << QByteArray("1366") << 598 << true;
    QTest::newRow("one pixel on the right: kept") << k1366 << QByteArray("1365") << 1365 << false;
    QTest::newRow("left of the screen: at its left edge")
        << k1366 << QByteArray("-768") << 0 << true;
    QTest::newRow("one pixel on the left: kept") << k1366 << QByteArray("-767") << -767 << false;
    QTest::newRow("far right of a portrait screen: flush right, left edge negative")
        << QSize(768, 1024) << QByteArray("900") << -256 << true;
}

void TestSettingsFile::dialSavedOffTheScreenIsClamped() {
    QFETCH(QSize, screen);
    QFETCH(QByteArray, left);
    QFETCH(int, expected);
    QFETCH(bool, reported);
    QList<QByteArray> lines = firstRunLines();
    lines[2] = left;
    lines[4] = lines[5] = "10"; // the boxes stay on any of these screens
    lines[13] = lines[14] = "10";
    const SettingsParse p = parseSettings(joined(lines), screen);
    QCOMPARE(p.values.dialLeft, expected);
    QCOMPARE(reportedLines(p), reported ? QList<int>{3} : QList<int>{});
    if (reported)
        QVERIFY2(p.reports[0].what.contains(QStringLiteral("moved to %1").arg(expected)),
                 qPrintable(p.reports[0].text()));
}

void TestSettingsFile::writeThenReadFromDisk() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // settingsFilePath gives a file in the current folder, as the next line checks. Moving there
    // first keeps the test from writing over settings in the folder it was started from.
    QVERIFY(QDir::setCurrent(dir.path()));
    QCOMPARE(settingsFilePath(), dir.filePath(QStringLiteral("qelvo.ini")));

    SettingsValues v = defaultSettings(k1366);
    v.mode = 2;
    v.readoutLeft = -20;
    // No value means success: writeSettingsFile returns text only when something went wrong.
    QCOMPARE(writeSettingsFile(settingsFilePath(), v), std::nullopt);
    // Rewriting replaces the whole file.
    v.ji = 4;
    QCOMPARE(writeSettingsFile(settingsFilePath(), v), std::nullopt);
    QCOMPARE(readAll(settingsFilePath()), formatSettings(v));
    // Only the settings file may be left after two saves, so a helper file that the writer forgot
    // would show here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"qelvo.ini"});

    const SettingsRead r = readSettingsFile(settingsFilePath(), k1366);
    QVERIFY(r.found);
    QVERIFY(r.parse.reports.isEmpty());
    QCOMPARE(r.parse.values, v);
}

void TestSettingsFile::failedWriteKeepsThePreviousFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("qelvo.ini"));
    SettingsValues old = defaultSettings(k1366);
    old.ji = 7;
    QCOMPARE(writeSettingsFile(path, old), std::nullopt);

    SettingsValues next = old;
    next.ji = 11;
    // Declared outside the inner block so that it outlives the limit. The limit is destroyed at
    // the end of that block, before the checks read the file and QTest reports on them.
    std::optional<QString> error;
    {
        // The disk fills after a few bytes of the new file.
        FileSizeLimit limit(8);
        error = writeSettingsFile(path, next);
    }
    QVERIFY(error);
    QVERIFY2(error->contains(QStringLiteral("bytes could be written")), qPrintable(*error));
    // The old hour 7 must still be there in full. A writer that emptied the file before filling it
    // would leave eight bytes of the new one, and the user would lose every setting.
    QCOMPARE(readAll(path), formatSettings(old));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"qelvo.ini"});
}

void TestSettingsFile::writeIntoMissingPlaceReportsError() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A plain file where a folder should be cannot hold the settings, even for root.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    // Opening for writing creates the empty file. The path below it then fails because of what it
    // is and not because of permissions, so the test needs no ordinary user.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::optional<QString> error =
        writeSettingsFile(dir.filePath(QStringLiteral("blocker/qelvo.ini")), SettingsValues{});
    QVERIFY(error && !error->isEmpty());
}

// In these rows a save succeeds only where the file exists and is writable. The third row matters
// most: in a writable folder a new file could be renamed over a read-only one, since renaming asks
// for rights on the folder alone. The writer has to refuse that and respect the file's own
// permissions.
void TestSettingsFile::writeWhereFolderOrFileIsReadOnly_data() {
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("saved");
    // No new file fits in the folder, but the file itself can be rewritten, as
    // the plain writer would.
    QTest::newRow("read-only folder, writable file: written in place")
        << false << true << true << true;
    QTest::newRow("read-only folder, no file yet") << false << false << false << false;
    QTest::newRow("read-only file in a writable folder") << true << true << false << false;
    QTest::newRow("read-only file in a read-only folder") << false << true << false << false;
}

void TestSettingsFile::writeWhereFolderOrFileIsReadOnly() {
    QFETCH(bool, folderWritable);
    QFETCH(bool, fileExists);
    QFETCH(bool, fileWritable);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("qelvo.ini"));
    SettingsValues old = defaultSettings(k1366);
    old.ji = 7;
    if (fileExists) {
        // The old file is saved while the folder is still writable. Its permissions are narrowed
        // next and the folder's last, since the file could not be created in a read-only folder.
        QCOMPARE(writeSettingsFile(path, old), std::nullopt);
        const QFile::Permissions rw =
            QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
            (fileWritable ? QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther
                          : QFile::Permissions());
        QVERIFY(QFile::setPermissions(path, rw));
    }
    const QFile::Permissions rx = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
                                  QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(
        dir.path(),
        folderWritable ? rx | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther : rx));

    SettingsValues next = old;
    next.ji = 11;
    std::optional<QString> error;
    {
        // Covers the write alone. The block ends before the folder's permissions are changed back,
        // so the step that follows no longer runs under it.
        const OrdinaryUser user(dir.path());
        if (!user.ok)
            QSKIP(qPrintable(user.reason));
        error = writeSettingsFile(path, next);
    }
    // The owner needs write permission on the folder again, or the temporary folder could not
    // remove its contents at the end.
    QVERIFY(QFile::setPermissions(dir.path(), rx | QFile::WriteOwner));
    if (saved) {
        QCOMPARE(error, std::nullopt);
        QCOMPARE(readAll(path), formatSettings(next));
    } else {
        QVERIFY(error && !error->isEmpty());
        // After a refused save the old file must be whole. Where there was none, readAll gives
        // empty bytes, and the list of files that follows confirms that none was created.
        QCOMPARE(readAll(path), fileExists ? formatSettings(old) : QByteArray());
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             fileExists ? QStringList{"qelvo.ini"} : QStringList{});
}

// The writer gives only the fault; the reader's report puts the file name before it and the
// fallback after it. A link is judged by what it points to, so the third row has the same text as
// the second.
void TestSettingsFile::writeLeavesWhatIsNoPlainFileAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("a folder") << "folder"
                              << "is a folder, not a file";
    QTest::newRow("a named pipe") << "fifo"
                                  << "is a named pipe, not a file";
    QTest::newRow("a link to a named pipe") << "link"
                                            << "is a named pipe, not a file";
}

void TestSettingsFile::writeLeavesWhatIsNoPlainFileAlone() {
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("qelvo.ini"));
    // For the link, the pipe gets a name of its own and the settings path becomes a link to it. In
    // the other pipe row the pipe is the settings path itself.
    const QString pipe = dir.filePath(kind == "link" ? QStringLiteral("pipe") : "qelvo.ini");
    if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("qelvo.ini")));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    if (kind == "link")
        QVERIFY(QFile::link(pipe, path));

    QCOMPARE(writeSettingsFile(path, defaultSettings(k1366)), std::optional<QString>(error));
    // It is still what it was: nothing took its place.
    const QFileInfo after(path);
    // isDir and isFile follow a link while isSymLink looks at the link itself. A writer that
    // replaced the link with a plain file would therefore fail both of the next two checks, and
    // one that replaced a pipe would fail the last.
    QCOMPARE(after.isDir(), kind == "folder");
    QCOMPARE(after.isSymLink(), kind == "link");
    QVERIFY(!after.isFile());
}

// Runs the tests with a core application and no window system, so no display is needed. The class
// is defined in a source file, so its generated code has to be included after it, or Q_OBJECT
// would leave undefined symbols.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
