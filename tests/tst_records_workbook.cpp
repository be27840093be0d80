// SPDX-License-Identifier: GPL-3.0-or-later
// Tlog.xlsx read back with a spreadsheet library no one here wrote: what a
// teacher's spreadsheet program shows of each cell.
#include "quiz/records_workbook.h"

#include "tiny_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Writes workbooks with writeWorkbook, has a Python script in a separate process open them, and
// compares the JSON it prints with what went in. The tests share one temporary folder. Qt Test
// calls init before each test function and each data row, and that removes the last workbook, so
// no case can pass on an older file. The full-disk test writes to a small file system of its own
// instead.
class TestRecordsWorkbook : public QObject {
    Q_OBJECT
private slots:
    void init();

    void namesStayText_data();
    void namesStayText();
    void runsReadBackWithRealDates();
    void headerIsBoldAndFrozen();
    void problemsReadBackAsTheirFileWritesThem();
    void replacesTheFileAndNotWhatALinkNames();
    void aFullDiskLeavesTheOldFile();
    void aLongSheetKeepsItsNewestRows();

private:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(u"Tlog.xlsx"_s); }

    // The workbook as the reader sees it; fails the test when it cannot read it.
    QJsonArray readBack(const QString &file);
    // The default moment has a one-digit month, day, hour, minute and second, so a lost leading
    // zero shows in the text read back.
    static RunRecord run(const QString &name, QDateTime when = {QDate(2026, 4, 9), QTime(9, 5, 7)});
};

// A failed check here makes Qt Test skip the test function. The result of remove is ignored
// because before the first test there is no file. If the name is a link, the link goes and not its
// target.
void TestRecordsWorkbook::init() {
    QVERIFY(dir.isValid());
    QFile::remove(path());
}

// A workbook that can't be read gives an empty array and a warning; the test then fails in the
// caller, whose look-ups yield undefined values that match none of the expected ones.
QJsonArray TestRecordsWorkbook::readBack(const QString &file) {
    QProcess reader;
    reader.start(u"/usr/bin/python3"_s, {QFINDTESTDATA("read_workbook.py"), file});
    // The wait is also false when the interpreter could not be started, so that case ends here
    // too.
    if (!reader.waitForFinished(60'000) || reader.exitCode() != 0) {
        qWarning().noquote() << reader.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
}

RunRecord TestRecordsWorkbook::run(const QString &name, QDateTime when) {
    RunRecord r;
    r.when = std::move(when);
    r.name = name;
    r.task = QuizTask::Reading;
    r.type = 1;
    r.mon = 10;
    r.sei = 8;
    r.score = 80;
    // The counts 1 and 2 differ, so swapping the first and third hint columns would show.
    r.hints = {1, 0, 2, 0};
    return r;
}

void TestRecordsWorkbook::namesStayText_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a class and number a spreadsheet takes for a date") << u"3-1"_s;
    QTest::newRow("a fraction") << u"1/2"_s;
    QTest::newRow("leading zeros") << u"0012"_s;
    QTest::newRow("a formula, with no guard in front") << u"=1+1"_s;
    QTest::newRow("the guard's own quote kept") << u"'はな"_s;
    QTest::newRow("kana") << u"ゆうき"_s;
}

void TestRecordsWorkbook::namesStayText() {
    QFETCH(QString, name);
    // writeWorkbook returns an optional error message, so an empty result means the file was
    // written.
    QVERIFY(!writeWorkbook(path(), {runRecordsSheet({run(name)})}));
    const QJsonArray sheets = readBack(path());
    QCOMPARE(sheets.size(), 1);
    // Row 0 holds the headings, so the run is row 1, and its name is in column 2.
    const QJsonObject cell = sheets[0]["rows"][1][2].toObject();
    // The type is compared as well as the value, since a formula cell could be reported with the
    // same characters, "=1+1".
    QCOMPARE(cell["type"].toString(), u"text"_s);
    QCOMPARE(cell["value"].toString(), name);
}

void TestRecordsWorkbook::runsReadBackWithRealDates() {
    // Two seconds before midnight at the year's end: a sheet keeps a time as a fraction of a day,
    // here about 0.99998, and coarse rounding would turn it into the next day.
    RunRecord setting = run(u"はなこ"_s, {QDate(2025, 12, 31), QTime(23, 59, 58)});
    setting.task = QuizTask::SettingHands;
    setting.type = -1;
    QVERIFY(!writeWorkbook(path(), {runRecordsSheet({run(u"ゆうき"_s), setting})}));
    const QJsonArray sheets = readBack(path());
    QCOMPARE(sheets.size(), 1);
    QCOMPARE(sheets[0]["name"].toString(), u"クイズの記録"_s);
    const QJsonArray rows = sheets[0]["rows"].toArray();
    QCOMPARE(rows.size(), 3);
    const QStringList headers = {u"日付"_s,           u"時刻"_s,
                                 u"なまえ"_s,         u"問題の種類"_s,
                                 u"出題のしかた"_s,   u"問題数"_s,
                                 u"正解数"_s,         u"点数"_s,
                                 u"ヒント「まだ」"_s, u"ヒント「長い針の数字」"_s,
                                 u"ヒント「反対」"_s, u"ヒント「あいだ」"_s};
    const QJsonArray header = rows[0].toArray();
    QCOMPARE(header.size(), headers.size());
    for (qsizetype i = 0; i < headers.size(); ++i)
        QCOMPARE(header[i]["value"].toString(), headers[i]);

    const QJsonArray first = rows[1].toArray();
    QCOMPARE(first[0]["type"].toString(), u"date"_s);
    QCOMPARE(first[0]["value"].toString(), u"2026-04-09"_s);
    QCOMPARE(first[1]["type"].toString(), u"time"_s);
    QCOMPARE(first[1]["value"].toString(), u"09:05:07"_s);
    QCOMPARE(first[3]["value"].toString(), u"読む"_s);
    QCOMPARE(first[4]["value"].toString(), u"５分きざみ"_s);
    const QList<int> numbers = {10, 8, 80, 1, 0, 2, 0};
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // toInt gives 0 for a cell that is no number, so without this check a blank cell would
        // pass for the hint counts of 0.
        QCOMPARE(first[5 + i]["type"].toString(), u"number"_s);
        QCOMPARE(first[5 + i]["value"].toInt(), numbers[i]);
    }

    const QJsonArray second = rows[2].toArray();
    QCOMPARE(second[0]["value"].toString(), u"2025-12-31"_s);
    QCOMPARE(second[1]["value"].toString(), u"23:59:58"_s);
    QCOMPARE(second[3]["value"].toString(), u"合わせる"_s);
    // A run with no problem times chosen leaves the cell blank.
    QCOMPARE(second[4]["type"].toString(), u"blank"_s);
}

void TestRecordsWorkbook::headerIsBoldAndFrozen() {
    // A sheet built by hand, to show that the bold, frozen header does not depend on
    // runRecordsSheet.
    WorkbookSheet other{u"もうひとつ"_s, {u"a"_s, u"b"_s}, {{1, u"x"_s}}, {}};
    QVERIFY(!writeWorkbook(path(), {runRecordsSheet({run(u"a"_s)}), other}));
    const QJsonArray sheets = readBack(path());
    QCOMPARE(sheets.size(), 2);
    for (const QJsonValue &sheet : sheets) {
        // A pane frozen at A2 holds row 1 in place and no column.
        QCOMPARE(sheet["frozen"].toString(), u"A2"_s);
        QVERIFY(sheet["headerBold"].toBool());
    }
    QCOMPARE(sheets[1]["name"].toString(), u"もうひとつ"_s);
}

void TestRecordsWorkbook::problemsReadBackAsTheirFileWritesThem() {
    ProblemRecord p;
    p.when = {QDate(2026, 4, 9), QTime(9, 6, 0)};
    p.name = u"0012"_s;
    p.task = QuizTask::Reading;
    p.type = 2;
    p.asked = {3, 5};
    // The first answer is wrong and the second equals the time asked, in keeping with
    // rightAtFirstTry being false.
    p.answers = {{4, 5}, {3, 5}};
    p.rightAtFirstTry = false;
    p.seconds = 37;
    p.hints = {HintKind::NotYetNextHour};
    QVERIFY(!writeWorkbook(path(), {problemRecordsSheet({p})}));
    const QJsonArray sheets = readBack(path());
    QCOMPARE(sheets[0]["name"].toString(), u"問題ごとの記録"_s);
    const QJsonArray header = sheets[0]["rows"][0].toArray();
    QCOMPARE(header[5]["value"].toString(), u"問題の時刻"_s);
    const QJsonArray row = sheets[0]["rows"][1].toArray();
    QCOMPARE(row[0]["value"].toString(), u"2026-04-09"_s);
    QCOMPARE(row[2]["value"].toString(), u"0012"_s);
    QCOMPARE(row[4]["value"].toString(), u"１分きざみ"_s);
    // The time asked and the answers are the child's words, not the sheet's
    // times of day: 3:05 stays as it reads.
    QCOMPARE(row[5]["type"].toString(), u"text"_s);
    QCOMPARE(row[5]["value"].toString(), u"3:05"_s);
    QCOMPARE(row[6]["value"].toString(), u"4:05 / 3:05"_s);
    // False is written as the number 0; the type check tells it from a blank cell, which toInt
    // would also read as 0.
    QCOMPARE(row[7]["type"].toString(), u"number"_s);
    QCOMPARE(row[7]["value"].toInt(), 0);
    QCOMPARE(row[8]["value"].toInt(), 37);
    QCOMPARE(row[9]["value"].toString(), u"まだ"_s);
}

void TestRecordsWorkbook::replacesTheFileAndNotWhatALinkNames() {
    // A link planted at the workbook's name in a shared folder: the new file
    // takes the link's place, and the file it named is left as it was.
    const QString victim = dir.filePath(u"teachers-notes.txt"_s);
    QFile notes(victim);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("private");
    // Closing flushes the text to disk before the link is made and the workbook written.
    notes.close();
    // Linking fails if the name is taken, so this needs init to have removed the workbook.
    QVERIFY(QFile::link(victim, path()));
    QVERIFY(!writeWorkbook(path(), {runRecordsSheet({run(u"a"_s)})}));
    QVERIFY(!QFileInfo(path()).isSymLink());
    QFile check(victim);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("private"));
    QCOMPARE(readBack(path()).size(), 1);
    // Nothing of the making is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

void TestRecordsWorkbook::aFullDiskLeavesTheOldFile() {
    // Room for one small workbook and not for a second, larger one beside it.
    TinyTmpfs disk(16);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.reason));
    const QString file = disk.filePath(u"Tlog.xlsx"_s);
    QVERIFY(!writeWorkbook(file, {runRecordsSheet({run(u"まえ"_s)})}));
    QList<RunRecord> many;
    // Each name differs, so the sheet grows even if repeated text is stored once.
    for (int i = 0; i < 20'000; ++i)
        many.append(run(u"あと%1"_s.arg(i)));
    const std::optional<QString> error = writeWorkbook(file, {runRecordsSheet(many)});
    // QVERIFY leaves the test when there is no error, so the message can be dereferenced below.
    QVERIFY(error);
    QVERIFY2(error->startsWith(u"Tlog.xlsx を つくれませんでした。"_s), qPrintable(*error));
    const QJsonArray sheets = readBack(file);
    // The heading row and the one run of the first write.
    QCOMPARE(sheets[0]["rows"].toArray().size(), 2);
    QCOMPARE(sheets[0]["rows"][1][2]["value"].toString(), u"まえ"_s);
    // What was begun is taken away again.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{u"Tlog.xlsx"_s});
}

void TestRecordsWorkbook::aLongSheetKeepsItsNewestRows() {
    // More rows than a sheet takes: the last ones, the newest, are kept.
    WorkbookSheet sheet{u"long"_s, {u"n"_s}, {}, {}};
    for (int i = 0; i < 5; ++i)
        sheet.rows.append(QList<QVariant>{i});
    // The limit of 3 counts data rows and not the heading: of 0 to 4, the rows 2, 3 and 4 stay,
    // which makes four rows with the heading.
    QVERIFY(!writeWorkbook(path(), {sheet}, 3));
    const QJsonArray sheets = readBack(path());
    const QJsonArray rows = sheets[0]["rows"].toArray();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[1][0]["value"].toInt(), 2);
    QCOMPARE(rows[3][0]["value"].toInt(), 4);
}

// A core application without a display is enough for the files and the reader process.
QTEST_GUILESS_MAIN(TestRecordsWorkbook)
#include "tst_records_workbook.moc"
