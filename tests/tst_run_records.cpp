// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's records file: its rows written and read back, damaged rows
// skipped and counted, appends that never tear a row, and the choice of rows
// that the 記録 tab charts.
#include "quiz/results_log.h"
#include "quiz/run_records.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The header row as a spreadsheet shows it, written out here by hand.
const QByteArray kHeader =
    "\xEF\xBB\xBF"
    "日付,時刻,なまえ,問題の種類,出題のしかた,問題数,正解数,点数,"
    "ヒント「まだ」,ヒント「長い針の数字」,ヒント「反対」,ヒント「あいだ」\r\n";

// Builds a run with defaults that suit most tests, so that a test names only what it is about. The
// hint counts are fixed at 1, 0, 2, 0, which differ enough for a shifted column to show.
RunRecord record(const QString &name,
                 QDateTime when = QDateTime(QDate(2024, 7, 3), QTime(14, 5, 9)),
                 QuizTask task = QuizTask::Reading, int type = 2, int mon = 10, int sei = 7) {
    RunRecord r;
    r.when = std::move(when);
    r.name = name;
    r.task = task;
    r.type = type;
    r.mon = mon;
    r.sei = sei;
    // Whole-number division cuts the score down: 2 of 3 gives 66. A run with no problems gets 0
    // instead of a division by zero.
    r.score = mon > 0 ? sei * 100 / mon : 0;
    r.hints = {1, 0, 2, 0};
    return r;
}

// A file that cannot be opened gives a marker text, so a missing file is told apart from an empty
// one.
QByteArray read(const QString &name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return "<none>";
    return f.readAll();
}

// The reading rule written out plainly, as it reads: take one RFC 4180 row
// from the start of a line; when it is damaged, start again at the next line.
// Every damaged row may scan to the end of the bytes again, which is what the
// program's reader must not do, but on small inputs it tells what the rows are.
// A row is sound here when its fields other than the name are those of
// kSoundFields, so that no field rule of the reader's is used.
const QList<QByteArray> kSoundFields = {"2024-07-03", "14:05", "",  "読む", "正時", "4",
                                        "3",          "75",    "0", "0",    "0",    "0"};

// Holds what the plain reader found: the names of the sound rows in file order and the number of
// damaged ones. These two are compared with the program's own reader.
struct PlainRead {
    QStringList names;
    int damaged = 0;
};

// Each turn of the outer loop takes one row and each turn of the inner loop one field. The row's
// start is remembered, because a damaged row sends the reading back to the line after it, however
// far the scan had gone.
PlainRead readLineByLine(const QByteArray &bytes) {
    PlainRead out;
    const qsizetype n = bytes.size();
    // The byte order mark is three bytes long and belongs to no field; it is passed over only at
    // the very start of the bytes.
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Cuts the three bytes of the mark and the two of the line end, leaving the bare column names
    // to compare a row with.
    const QList<QByteArray> header = kHeader.mid(3, kHeader.size() - 5).split(',');
    while (at < n) {
        const qsizetype start = at;
        QList<QByteArray> fields;
        QByteArray f;
        // wellFormed speaks of the quoting and ended of the line end. A row needs both to be
        // sound, but a blank line or a header needs only the first.
        bool wellFormed = true;
        bool ended = false;
        bool rowDone = false;
        while (!rowDone) {
            // A quote opens a quoted field only as the field's first byte. Further in, as in x\",y
            // the quote is ordinary text.
            if (at < n && bytes[at] == '"') {
                ++at;
                bool closed = false;
                while (at < n) {
                    const char c = bytes[at++];
                    if (c != '"') {
                        f += c;
                    } else if (at < n && bytes[at] == '"') {
                        // Two quotes in a row inside a quoted field stand for one quote of the
                        // text, and the field goes on.
                        f += '"';
                        ++at;
                    } else {
                        closed = true;
                        break;
                    }
                }
                // The quote never closed, so the scan has run to the end of the bytes and
                // swallowed the rows after it. Leaving the loop here marks the row damaged, and
                // those rows are read again from the next line.
                if (!closed) {
                    wellFormed = false;
                    fields.append(f);
                    break;
                }
                // After a closing quote only a comma, a line end or the end of the bytes may
                // follow. A lone carriage return does not count as a line end.
                if (at < n && bytes[at] != ',' && bytes[at] != '\n' &&
                    !(bytes[at] == '\r' && at + 1 < n && bytes[at + 1] == '\n'))
                    wellFormed = false;
            }
            // Reads a plain field, and also whatever stands after a closing quote, so that the
            // scan reaches the end of a row already known to be damaged. A carriage return is
            // taken in here as well.
            while (at < n && bytes[at] != ',' && bytes[at] != '\n')
                f += bytes[at++];
            if (at < n && bytes[at] == ',') {
                // A comma always promises another field. When it is the last byte, the next turn
                // adds an empty field and ends the row.
                ++at;
                fields.append(f);
                f.clear();
                continue;
            }
            if (at < n) {
                ++at;
                // Set only when a line feed was really met. A last row without one is not sound
                // even if its fields all read, since its last number may have been cut short.
                ended = true;
                // Takes off the carriage return of a CRLF line end, which the loop above read as
                // part of the field.
                if (f.endsWith('\r'))
                    f.chop(1);
            }
            fields.append(f);
            rowDone = true;
        }
        // A blank line comes out as a single empty field. It is neither a row nor damage, and a
        // line holding just two quotes is passed over in the same way.
        if (wellFormed && fields.size() == 1 && fields[0].isEmpty())
            continue;
        // A header is skipped wherever it stands, not only at the top, as when one file was pasted
        // behind another.
        if (wellFormed && fields == header)
            continue;
        // All twelve fields must be there and equal the fixed ones, except the third, the name,
        // which may be anything.
        bool sound = wellFormed && ended && fields.size() == kSoundFields.size();
        for (qsizetype i = 0; sound && i < fields.size(); ++i)
            sound = i == 2 || fields[i] == kSoundFields[i];
        if (sound) {
            out.names += QString::fromUtf8(fields[2]);
            continue;
        }
        ++out.damaged;
        // Looks for the line end from the row's start and not from where the scan stopped. A
        // damaged row that spans three lines costs only its first line, and the other two get
        // their own chance.
        const qsizetype lineEnd = bytes.indexOf('\n', start);
        at = lineEnd < 0 ? n : lineEnd + 1;
    }
    return out;
}

// Puts the name field in exactly as given and adds no line end. The caller writes any quotes
// itself, which also lets it build rows that are broken on purpose.
QByteArray soundRow(const QByteArray &nameField) {
    QList<QByteArray> fields = kSoundFields;
    fields[2] = nameField;
    return fields.join(',');
}

void writeFile(const QString &name, const QByteArray &bytes) {
    QFile f(name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace

// QTest can carry a type of our own in a data column only when the type is known to Qt's meta-type
// system.
Q_DECLARE_METATYPE(RunRecord)

class TestRunRecords : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rowIsWrittenAsASpreadsheetReadsIt_data();
    void rowIsWrittenAsASpreadsheetReadsIt();
    void namesComeBackAsTheyWere_data();
    void namesComeBackAsTheyWere();
    void damagedRowsAreSkippedAndCounted_data();
    void damagedRowsAreSkippedAndCounted();
    void newFileGetsTheMarkAndHeaderOnce();
    void failedAppendKeepsTheRowAndTriesItFirst();
    void tornRowKeepsItsOwnLine();
    void openQuotesOnEveryLineReadInOnePass_data();
    void openQuotesOnEveryLineReadInOnePass();
    void rowsAreThoseOfTheLineByLineRule();
    void longFileIsReadFromItsEnd_data();
    void longFileIsReadFromItsEnd();
    void chartTakesTheRowsOfOneChildAndKind();
    void rowsKeepTheirLocalTimes_data();
    void rowsKeepTheirLocalTimes();

private:
    // Made anew for each test and data row; letting go of it deletes the folder with all that was
    // written there.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestRunRecords::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The tests use bare file names such as Tlog.csv, so the working directory must be the
    // temporary folder before a log is opened.
    QVERIFY(QDir::setCurrent(dir->path()));
}

void TestRunRecords::cleanup() {
    // Step out of the folder before deleting it, since some systems refuse to remove a directory
    // that a process is working in.
    QDir::setCurrent(QDir::tempPath());
    dir.reset();
}

// Pairs each record with the exact bytes of its row. Most rows change only the name, so the rest
// of the line shows that quoting one field leaves its neighbours alone.
void TestRunRecords::rowIsWrittenAsASpreadsheetReadsIt_data() {
    QTest::addColumn<RunRecord>("record");
    QTest::addColumn<QByteArray>("row");

    QTest::newRow("plain name, reading, one-minute problems")
        << record(u"はなこ"_s)
        << QByteArray("2024-07-03,14:05:09,はなこ,読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    // Type -1 leaves the problem column empty, and two right of three is written as 66.
    QTest::newRow("no name and no problem times: empty fields")
        << record(QString(), QDateTime(QDate(2025, 1, 2), QTime(9, 0)), QuizTask::SettingHands, -1,
                  3, 2)
        << QByteArray("2025-01-02,09:00:00,,合わせる,,3,2,66,1,0,2,0\r\n");
    QTest::newRow("a comma quotes the field")
        << record(u"たろう,じろう"_s)
        << QByteArray("2024-07-03,14:05:09,\"たろう,じろう\",読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    // Each quote of the name becomes two and the field gets one more at either end, which makes
    // three in a row on both sides.
    QTest::newRow("quotes are doubled inside quotes")
        << record(u"\"ken\""_s)
        << QByteArray("2024-07-03,14:05:09,\"\"\"ken\"\"\",読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    QTest::newRow("a line break stays inside the quoted field")
        << record(u"a\r\nb"_s)
        << QByteArray("2024-07-03,14:05:09,\"a\r\nb\",読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    // The apostrophe that turns the formula into text goes inside the quotes, right before the
    // equals sign, so it is part of the field's text when a spreadsheet has undone the quoting.
    QTest::newRow("a formula is written as text")
        << record(u"=HYPERLINK(\"x\")"_s)
        << QByteArray("2024-07-03,14:05:09,\"'=HYPERLINK(\"\"x\"\")\",読む,１分きざみ,10,7,70,1,0,"
                      "2,0\r\n");
    // The apostrophe alone does not call for quotes; only a comma, a quote or a line break in the
    // name does in these rows.
    QTest::newRow("a leading minus is written as text")
        << record(u"-1+2"_s)
        << QByteArray("2024-07-03,14:05:09,'-1+2,読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    // Issue 18: each sign of the guard on its own, as the bytes a spreadsheet reads.
    QTest::newRow("a leading @ is written as text")
        << record(u"@sum"_s)
        << QByteArray("2024-07-03,14:05:09,'@sum,読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    QTest::newRow("a leading tab is written as text")
        << record(u"\tx"_s)
        << QByteArray("2024-07-03,14:05:09,'\tx,読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    QTest::newRow("a leading plus is written as text")
        << record(u"+81"_s)
        << QByteArray("2024-07-03,14:05:09,'+81,読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    QTest::newRow("full-width ＝＋－＠ are written as text")
        << record(u"＝1"_s)
        << QByteArray("2024-07-03,14:05:09,'＝1,読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    QTest::newRow("full-width plus")
        << record(u"＋1"_s)
        << QByteArray("2024-07-03,14:05:09,'＋1,読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    QTest::newRow("full-width minus")
        << record(u"－1"_s)
        << QByteArray("2024-07-03,14:05:09,'－1,読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    QTest::newRow("full-width at")
        << record(u"＠1"_s)
        << QByteArray("2024-07-03,14:05:09,'＠1,読む,１分きざみ,10,7,70,1,0,2,0\r\n");
    // The guard looks at the first character only, so an ordinary name with a sign further in is
    // not changed.
    QTest::newRow("a minus inside the name is left alone")
        << record(u"a-1"_s)
        << QByteArray("2024-07-03,14:05:09,a-1,読む,１分きざみ,10,7,70,1,0,2,0\r\n");
}

void TestRunRecords::rowIsWrittenAsASpreadsheetReadsIt() {
    QFETCH(RunRecord, record);
    QFETCH(QByteArray, row);
    QCOMPARE(runRecordRow(record), row);
    QCOMPARE(runRecordsPreamble(), kHeader);
}

// These names try both changes made on writing, the quoting and the leading apostrophe. The names
// that begin with an apostrophe of their own matter most: the reader must take off the one the
// writer added and keep the child's.
void TestRunRecords::namesComeBackAsTheyWere_data() {
    QTest::addColumn<QString>("name");
    for (const QString &name :
         {u"はなこ"_s,     u"佐藤 ゆい"_s,  u"a,b,,c"_s, u"\"\""_s, u"say \"hi\", ok"_s,
          u"one\r\ntwo"_s, u"one\ntwo\n"_s, u"\r"_s,     u"=1+1"_s, u"+81"_s,
          u"-"_s,          u"@sum"_s,       u"\tx"_s,    u"'=1"_s,  u"'"_s,
          u"''"_s,         u"'abc"_s,       u"ゆい'"_s,  QString(), u" spaced "_s,
          u"＝1"_s,        u"'＠"_s})
        QTest::newRow(qPrintable(QString(name).replace(u'\r', u"\\r"_s).replace(u'\n', u"\\n"_s)))
            << name;
}

void TestRunRecords::namesComeBackAsTheyWere() {
    QFETCH(QString, name);
    const RunRecord first = record(name);
    // A second row follows so that a name with a line break or quotes that moved the row's end
    // would spoil this one too.
    const RunRecord second =
        record(u"next"_s, QDateTime(QDate(2024, 7, 4), QTime(8, 0)), QuizTask::SettingHands, 0);
    const RunRecordsRead r =
        parseRunRecords(runRecordsPreamble() + runRecordRow(first) + runRecordRow(second));
    QCOMPARE(r.damaged, 0);
    QCOMPARE(r.records.size(), 2);
    QCOMPARE(r.records[0].name, name);
    // The whole records are compared, so a name that comes back right beside a changed time, score
    // or hint count still fails.
    QVERIFY(r.records[0] == first);
    QVERIFY(r.records[1] == second);
}

void TestRunRecords::damagedRowsAreSkippedAndCounted_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names"); // of the rows read
    QTest::addColumn<int>("damaged");

    // The two sound rows differ in their time: one has no seconds and one has them, and both forms
    // must be read.
    const QByteArray a = "2024-07-03,14:05,a,読む,正時,4,3,75,0,0,0,0\r\n";
    const QByteArray b = "2024-07-04,09:30:00,b,合わせる,５分きざみ,2,2,100,0,0,1,3\r\n";
    QTest::newRow("LF line ends and no mark, header left out")
        << QByteArray(kHeader.mid(3) + a + b).replace("\r\n", "\n") << QStringList{"a", "b"} << 0;
    // The second header stands between two rows, as in a file put together from two, and counts
    // neither as a row nor as damage.
    QTest::newRow("blank lines and a second header are no rows")
        << QByteArray(kHeader + a + "\r\n" + kHeader.mid(3) + b + "\r\n") << QStringList{"a", "b"}
        << 0;
    QTest::newRow("a row with a field too few")
        << QByteArray(a + "2024-07-03,14:05,x,読む,正時,4,3,75,0,0,0\r\n" + b)
        << QStringList{"a", "b"} << 1;
    QTest::newRow("a row with a field too many")
        << QByteArray(a + "2024-07-03,14:05,x,読む,正時,4,3,75,0,0,0,0,0\r\n" + b)
        << QStringList{"a", "b"} << 1;
    // One row has a word for a number and the other a number out of range, with a sound row
    // between them to show that reading recovers after each.
    QTest::newRow("words where numbers go, and a negative count")
        << QByteArray("2024-07-03,14:05,x,読む,正時,four,3,75,0,0,0,0\r\n" + a +
                      "2024-07-03,14:05,y,読む,正時,4,3,75,0,-1,0,0\r\n" + b)
        << QStringList{"a", "b"} << 2;
    // Each row has exactly one bad field: 30 February, hour 25, an unknown task and an unknown
    // problem type. One check that was missing would thus lower the count of 4.
    QTest::newRow("no such date, time, task or problem times")
        << QByteArray("2024-02-30,14:05,x,読む,正時,4,3,75,0,0,0,0\r\n"
                      "2024-07-03,25:00,x,読む,正時,4,3,75,0,0,0,0\r\n"
                      "2024-07-03,14:05,x,書く,正時,4,3,75,0,0,0,0\r\n"
                      "2024-07-03,14:05,x,読む,毎秒,4,3,75,0,0,0,0\r\n" +
                      a)
        << QStringList{"a"} << 4;
    // The first row fails on both its counts and its score, 5 of 4 and 125. In the second only the
    // score of 101 is out of range.
    QTest::newRow("counts no run gives: more right than set, a score over 100")
        << QByteArray("2024-07-03,14:05,x,読む,正時,4,5,125,0,0,0,0\r\n"
                      "2024-07-03,14:05,x,読む,正時,4,3,101,0,0,0,0\r\n" +
                      a)
        << QStringList{"a"} << 2;
    // Issue 18: a score in range, so that only the first guard sees it.
    QTest::newRow("more right than set, the score in range")
        << QByteArray("2024-07-03,14:05,x,読む,正時,4,5,75,0,0,0,0\r\n" + a) << QStringList{"a"}
        << 1;
    // The first 22 bytes reach up to the task, whose characters take three bytes each in UTF-8.
    // Cutting at 30 leaves two whole characters and two bytes of the third, so the row ends inside
    // a character as well as inside a field.
    QTest::newRow("a last row torn part-way")
        << QByteArray(a + b.left(30)) << QStringList{"a"} << 1;
    // Its fields all read, but "12" may have been cut to "1".
    QTest::newRow("a last row torn inside its last number")
        << QByteArray(a + "2024-07-03,14:05,c,読む,正時,4,3,75,0,0,0,12\r\n").chopped(3)
        << QStringList{"a"} << 1;
    // The open quote would reach to the end of the file. Starting again at the next line saves the
    // two sound rows, and only the torn line is counted.
    QTest::newRow("a torn row ending in an open quote does not swallow the rows after it")
        << QByteArray(a + "2024-07-03,14:05,\"ta" + "\r\n" + b + a) << QStringList{"a", "b", "a"}
        << 1;
    QTest::newRow("text after a closing quote")
        << QByteArray("2024-07-03,14:05,\"x\"y,読む,正時,4,3,75,0,0,0,0\r\n" + a)
        << QStringList{"a"} << 1;
    // The length is given because the text begins with a zero byte, which would otherwise end it.
    // The first line opens a quote that never closes and is damaged; the second holds only two
    // quotes and passes as blank; the third has no line end and is damaged. That makes 2.
    QTest::newRow("bytes that are no text at all")
        << QByteArray("\x00\xFF\xFE,\"\r\n\"\"\n,,,\x01", 14) << QStringList{} << 2;
}

void TestRunRecords::damagedRowsAreSkippedAndCounted() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(int, damaged);
    const RunRecordsRead r = parseRunRecords(bytes);
    QStringList read;
    for (const RunRecord &rec : r.records)
        read += rec.name;
    QCOMPARE(read, names);
    // Checking the count beside the names catches a bad row that is dropped without being
    // reported.
    QCOMPARE(r.damaged, damaged);
}

void TestRunRecords::newFileGetsTheMarkAndHeaderOnce() {
    // The log gets the file's opening bytes as its second argument and puts them in front of the
    // first row only.
    ResultsLog log(u"Tlog.csv"_s, runRecordsPreamble());
    const QByteArray first = runRecordRow(record(u"a"_s));
    const QByteArray second = runRecordRow(record(u"b"_s));
    QCOMPARE(log.append(QString::fromUtf8(first)), std::nullopt);
    QCOMPARE(log.append(QString::fromUtf8(second)), std::nullopt);
    QCOMPARE(read(u"Tlog.csv"_s), kHeader + first + second);

    // A file emptied by hand starts again with its header.
    QVERIFY(QFile(u"Tlog.csv"_s).resize(0));
    // The same log object writes the header a second time, so it has to go by the file as it finds
    // it at each append and not by a note that the header was written once.
    QCOMPARE(log.append(QString::fromUtf8(first)), std::nullopt);
    QCOMPARE(read(u"Tlog.csv"_s), kHeader + first);
    // The results log beside it stays as it was: no mark, no header.
    QCOMPARE(read(u"Tlog.txt"_s), QByteArray("<none>"));
}

void TestRunRecords::failedAppendKeepsTheRowAndTriesItFirst() {
    ResultsLog log(u"Tlog.csv"_s, runRecordsPreamble());
    const QByteArray first = runRecordRow(record(u"a"_s));
    const QByteArray second = runRecordRow(record(u"b"_s));
    // A folder in the file's place cannot be opened, whoever runs the test.
    QVERIFY(QDir().mkdir(u"Tlog.csv"_s));
    // The pattern names only the file and the colon, since the system's own words after it differ
    // from one platform to another.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Tlog\\.csv: "_s));
    const std::optional<QString> error = log.append(QString::fromUtf8(first));
    QVERIFY(error);
    QVERIFY(error->contains(u"Tlog.csv"_s));
    // The row that was refused stays with the log object until an append succeeds; an object
    // destroyed before that would take it along.
    QVERIFY(log.hasPending());

    QVERIFY(QDir().rmdir(u"Tlog.csv"_s));
    // This one append writes both rows, the kept one first. The header comes before them because
    // the file did not exist until now.
    QCOMPARE(log.append(QString::fromUtf8(second)), std::nullopt);
    QVERIFY(!log.hasPending());
    QCOMPARE(read(u"Tlog.csv"_s), kHeader + first + second);
}

// Builds the file by hand and then appends through the log, to show both halves of the rule: the
// writer leaves the torn bytes alone and starts a new line, and the reader loses only the torn
// row.
void TestRunRecords::tornRowKeepsItsOwnLine() {
    // A program killed while writing left half a row, quote open.
    const QByteArray torn = kHeader + runRecordRow(record(u"a"_s)) + "2024-07-03,14:05,\"ta";
    QFile f(u"Tlog.csv"_s);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(torn);
    // Closing flushes the bytes to disk, so that the log finds the torn end when it opens the file
    // itself.
    f.close();
    ResultsLog log(u"Tlog.csv"_s, runRecordsPreamble());
    const QByteArray next = runRecordRow(record(u"b"_s));
    QCOMPARE(log.append(QString::fromUtf8(next)), std::nullopt);
    // A line end is put in before the new row because the file does not end with one. Without it,
    // the new row would run on from the torn one and both would be lost.
    QCOMPARE(read(u"Tlog.csv"_s), torn + "\r\n" + next);

    // Reads the file back by the program's own path, which must lead to the file written under the
    // bare name above.
    const RunRecordsFile file = readRunRecordsFile(runRecordsPath());
    QCOMPARE(file.error, std::nullopt);
    // The rows a and b are read, and the torn line between them is the single damaged one.
    QCOMPARE(file.read.records.size(), 2);
    QCOMPARE(file.read.records[1].name, u"b"_s);
    QCOMPARE(file.read.damaged, 1);
}

// Checks how the chart's rows are chosen and ordered: by child, by task and problem type together,
// and then by time.
void TestRunRecords::chartTakesTheRowsOfOneChildAndKind() {
    const QDateTime monday(QDate(2024, 7, 1), QTime(9, 0));
    QList<RunRecord> rows;
    // Out of time order, as a clock set back leaves them.
    rows << record(u"a"_s, monday.addDays(2), QuizTask::Reading, 2, 10, 9)
         << record(u"b"_s, monday, QuizTask::Reading, 2, 10, 5)
         << record(u"a"_s, monday, QuizTask::Reading, 2, 10, 4)
         << record(u"a"_s, monday.addDays(1), QuizTask::SettingHands, 2, 10, 1)
         << record(u"a"_s, monday.addDays(1), QuizTask::Reading, 0, 10, 2)
         << record(u"a"_s, monday.addDays(3), QuizTask::Reading, 2, 4, 3);

    // A kind is a task and a type together. The rows with another task or another type are there
    // to be left out, although they belong to the same child.
    const RunKind reading{QuizTask::Reading, 2};
    const QList<QPointF> mine = scorePoints(recordsOf(rows, u"a"_s, reading));
    // Each point has the run's time in milliseconds as x and its score as y. Of the six rows the
    // first, third and last match, and sorted by time they give 40, 90 and 75, the last from 3 of
    // 4.
    const QList<QPointF> expected{
        QPointF(monday.toMSecsSinceEpoch(), 40),
        QPointF(monday.addDays(2).toMSecsSinceEpoch(), 90),
        QPointF(monday.addDays(3).toMSecsSinceEpoch(), 75),
    };
    QCOMPARE(mine, expected);
    // No name means all the children, which adds the one row of b to the three of a.
    QCOMPARE(scorePoints(recordsOf(rows, std::nullopt, reading)).size(), 4);
    QCOMPARE(namesIn(rows), (QList<QString>{u"a"_s, u"b"_s}));
    // The six rows hold three kinds: reading with type 2, reading with type 0, and setting the
    // hands with type 2.
    QCOMPARE(kindsIn(rows).size(), 3);
    QCOMPARE(runKindText(reading), u"読む・１分きざみ"_s);
    // Without a problem type the text is the task alone, with no dot left hanging behind it.
    QCOMPARE(runKindText({QuizTask::SettingHands, -1}), u"合わせる"_s);
}

void TestRunRecords::openQuotesOnEveryLineReadInOnePass_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("last");
    QTest::addColumn<int>("records");

    // Each of these lines opens a quote that the lines after it never close,
    // so a reader that started every damaged row's reading afresh would read
    // the rest of the file once per line: hours for these files. Regression
    // for issue 18.
    QTest::newRow("a quote opened after a field on every line")
        << QByteArray("a\",\"\r\n") << QByteArray() << 0;
    // The quote opened at the end of one line is closed at the start of the next, so the rows
    // chain on through the whole file. The sound row at the end has no quotes and leaves the last
    // one open, yet it must still be read by itself.
    QTest::newRow("quotes closed and opened again on every line, then a sound row")
        << QByteArray("x\",y,\"z\n") << soundRow("last") + "\r\n"
        << 1;
    // Here the repeated piece has no line end at its close, so the pieces run together and the
    // file ends in a line of its own without a line feed.
    QTest::newRow("a lone quote on every line, the file ending inside it")
        << QByteArray("\"\n,\"") << QByteArray() << 0;
}

// There is no time limit written here: a reader whose work grows with the square of the lines
// would simply not finish in a useful time.
void TestRunRecords::openQuotesOnEveryLineReadInOnePass() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, last);
    QFETCH(int, records);
    constexpr int kLines = 1'000'000;
    const QByteArray bytes = line.repeated(kLines) + last;
    const RunRecordsRead read = parseRunRecords(bytes);
    QCOMPARE(read.records.size(), records);
    // Each line that is not a sound row counts as one damaged row, including a last line without a
    // line feed. For the lone quotes that is 1,000,000 + 1 - 0, and with the sound row at the end
    // 1,000,001 + 0 - 1.
    QCOMPARE(read.damaged, bytes.count('\n') + (bytes.endsWith('\n') ? 0 : 1) - records);
}

// Compares the program's reader with the plain one on files put together at random, where torn
// rows, quotes and line breaks meet in ways nobody would think of writing down.
void TestRunRecords::rowsAreThoseOfTheLineByLineRule() {
    // Pieces that damaged and sound files are made of: sound rows whose name
    // is quoted, holds a line break or quotes, or whose every field is quoted;
    // torn rows; open quotes; text
    // after a closing quote; blank lines and headers.
    const QList<QByteArray> pieces = {
        soundRow("a"),
        soundRow("\"b,c\""),
        soundRow("\"d\r\ne\""),
        soundRow("\"d\ne\n\""),
        soundRow("\"\"\"f\"\"\""),
        // Read from inside an earlier quote, its first line opens a quote too.
        "\"2024-07-03\",\"14:05\",\"a\r\nb\",読む,正時,4,3,75,0,0,0,0",
        soundRow("g").left(23),
        soundRow("\"h").left(21),
        "a\",\"",
        "\"",
        "x\",y,\"z",
        "\"x\"y,",
        "\"\"",
        "",
        "\r",
        kHeader.mid(3, kHeader.size() - 5),
        ",,,,,,,,,,,",
        "\",,,,,,,,,,,\"",
    };
    // The empty end glues two pieces into one line, and the doubled one leaves a blank line
    // between them.
    const QByteArray ends[] = {"\r\n", "\n", "", "\r\n\r\n"};
    // A fixed seed gives the same files on each run, so a failure can be met again and followed.
    QRandomGenerator random(18);
    for (int round = 0; round < 20'000; ++round) {
        // About one file in four starts with the byte order mark. The files hold one to ten
        // pieces, which keeps the slow plain reader quick enough for 20,000 rounds.
        QByteArray bytes = random.bounded(4) == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        const int count = 1 + static_cast<int>(random.bounded(10));
        for (int i = 0; i < count; ++i) {
            bytes += pieces[random.bounded(static_cast<int>(pieces.size()))];
            bytes += ends[random.bounded(4)];
        }
        // Both readers get the same bytes. The plain one takes only the fixed fields as sound, so
        // the pieces must not hold a valid row with other values, or the two would differ without
        // an error in either.
        const PlainRead expected = readLineByLine(bytes);
        const RunRecordsRead read = parseRunRecords(bytes);
        QStringList names;
        for (const RunRecord &r : read.records)
            names += r.name;
        // The bytes are printed before the comparisons, because a failing QCOMPARE leaves the
        // function at once. Commas and quotes stay readable; line ends and other special bytes are
        // shown in percent form.
        if (names != expected.names || read.damaged != expected.damaged)
            qWarning().noquote() << "bytes:" << bytes.toPercentEncoding(",\"");
        QCOMPARE(names, expected.names);
        QCOMPARE(read.damaged, expected.damaged);
    }
}

void TestRunRecords::longFileIsReadFromItsEnd_data() {
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("olderLeftOut");

    // The four names have the same length, so one row's size, 63 bytes, stands for them all and
    // the limits can be counted in rows.
    const qint64 row = runRecordRow(record(u"n1"_s)).size();
    const qint64 all = kHeader.size() + 4 * row;
    QTest::newRow("a file within the limit is read whole")
        << all << QStringList{u"n1"_s, u"n2"_s, u"n3"_s, u"n4"_s} << false;
    // The limit counts back from the end of the file. With 2 * 63 + 5 = 131 bytes, the reading
    // begins in the last five bytes of the second row, and that remainder must be dropped.
    QTest::newRow("the limit cuts a row: the rows after it are read")
        << 2 * row + 5 << QStringList{u"n3"_s, u"n4"_s} << true;
    // With exactly 126 bytes the reading begins on the first byte of the third row. A reader that
    // always threw away its first line would lose a whole row here.
    QTest::newRow("the limit falls on a line start: that row is read")
        << 2 * row << QStringList{u"n3"_s, u"n4"_s} << true;
    // One byte less than a row leaves only the tail of the last one. Nothing is read, but the flag
    // still tells that there were older rows.
    QTest::newRow("the limit within the last row leaves nothing to show")
        << row - 1 << QStringList{} << true;
}

void TestRunRecords::longFileIsReadFromItsEnd() {
    QFETCH(qint64, limit);
    QFETCH(QStringList, names);
    QFETCH(bool, olderLeftOut);
    QByteArray bytes = kHeader;
    // The rows are named n1 to n4 in the order written, so the names read back tell from which row
    // the reading began.
    for (int i = 1; i <= 4; ++i)
        bytes += runRecordRow(record(u"n%1"_s.arg(i)));
    writeFile(u"Tlog.csv"_s, bytes);
    const RunRecordsFile file = readRunRecordsFile(u"Tlog.csv"_s, limit);
    QCOMPARE(file.error, std::nullopt);
    QStringList read;
    for (const RunRecord &r : file.read.records)
        read += r.name;
    QCOMPARE(read, names);
    // The line cut in two is no damaged row.
    QCOMPARE(file.read.damaged, 0);
    // The flag must be set whenever the limit left something out, even if no row could be shown,
    // and must stay off for a file read whole.
    QCOMPARE(file.read.olderLeftOut, olderLeftOut);
}

void TestRunRecords::rowsKeepTheirLocalTimes_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QStringList>("times"); // in the file's order
    // Berlin is one hour ahead of UTC in January and two in July, so an offset worked out for the
    // first row and used for all would put the last one an hour wrong.
    QTest::newRow("a winter's day, then a summer's")
        << QByteArray("Europe/Berlin")
        << QStringList{u"2024-01-15 10:00:00"_s, u"2024-01-15 16:00:00"_s,
                       u"2024-07-15 10:00:00"_s};
    // The clocks jump from 2:00 to 3:00 that night, so 02:30 does not exist there. The times
    // around it show on which row the offset has to change.
    QTest::newRow("the night the clocks go forward, and the day after")
        << QByteArray("Europe/Berlin")
        << QStringList{u"2024-03-30 23:00:00"_s, u"2024-03-31 01:30:00"_s,
                       u"2024-03-31 02:30:00"_s, u"2024-03-31 03:30:00"_s,
                       u"2024-03-31 23:59:59"_s, u"2024-04-01 00:30:00"_s};
    // 02:30 comes twice that night and the file does not say which is meant; the reader must
    // choose as Qt does for the same date and time.
    QTest::newRow("the night the clocks go back, its hour twice")
        << QByteArray("Europe/Berlin")
        << QStringList{u"2024-10-27 01:30:00"_s, u"2024-10-27 02:30:00"_s, u"2024-10-27 03:30:00"_s,
                       u"2024-10-28 01:30:00"_s};
    // The jump comes at 0:00, so this day has no midnight. A reader that counted the time on from
    // the start of the day would be an hour out.
    QTest::newRow("the clocks go forward at midnight")
        << QByteArray("America/Havana")
        << QStringList{u"2024-03-09 23:30:00"_s, u"2024-03-10 01:30:00"_s,
                       u"2024-03-10 12:00:00"_s};
    // The same clock times as in the Berlin rows, here quite ordinary ones, must pass without any
    // shift.
    QTest::newRow("a zone without changes")
        << QByteArray("Asia/Tokyo")
        << QStringList{u"2024-03-31 02:30:00"_s, u"2024-10-27 02:30:00"_s};
}

// Each row's time is the local time it was written at, as the system takes
// that date and time, over the days the clocks change too.
void TestRunRecords::rowsKeepTheirLocalTimes() {
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, times);
    const QByteArray before = qgetenv("TZ");
    // An unset variable and an empty one both read as empty bytes, so whether it was set is asked
    // separately, to be able to put back the right state.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zone);
    // The guard also runs when a failed check leaves the function early; otherwise the zone would
    // stay changed for the tests that follow.
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", before);
        else
            qunsetenv("TZ");
    });
    // The rows are put together here from the text itself and not by the program's writer, so an
    // error in the writer cannot cancel out one in the reader. The first ten characters are the
    // date, and the time starts after the blank.
    QByteArray bytes = runRecordsPreamble();
    for (const QString &t : times)
        bytes += t.left(10).toUtf8() + ',' + t.mid(11).toUtf8() + ",a,読む,正時,4,2,50,0,0,0,0\r\n";
    const RunRecordsRead read = parseRunRecords(bytes);
    // A local time that the zone skips or repeats is still a sound row and must not be counted as
    // damaged.
    QCOMPARE(read.damaged, 0);
    QCOMPARE(read.records.size(), times.size());
    for (qsizetype i = 0; i < times.size(); ++i) {
        const QDate date = QDate::fromString(times[i].left(10), Qt::ISODate);
        const QTime time = QTime::fromString(times[i].mid(11), Qt::ISODate);
        // Qt makes the expected value from the same date and time in the zone now set, so its own
        // rule for skipped and doubled hours is the measure.
        const QDateTime expected(date, time);
        const QDateTime &when = read.records[i].when;
        QVERIFY2(when == expected,
                 qPrintable(times[i] + u" read as "_s + when.toString(Qt::ISODate)));
        // Two QDateTime values are equal when they mean the same instant, even if they show
        // different clock times. The date and the time are therefore compared on their own as
        // well, since those are what the teacher sees.
        QCOMPARE(when.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        QCOMPARE(when.date(), expected.date());
        QCOMPARE(when.time(), expected.time());
    }
}

// No window is opened in these tests, so they run with a core application and need no display.
QTEST_GUILESS_MAIN(TestRunRecords)
#include "tst_run_records.moc"
