// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet: its times by the quiz's kinds, every clock on the printed
// pages read back from poppler's picture of them against the answer page,
// the dial's look, the file it is saved in, 「プリント」 on the 問題 tab, and
// --worksheet on the command line.
#include "file_size_limit.h"
#include "modal.h"
#include "window_fixture.h"
#include "worksheet_pages.h"

#include "app/command_line.h"
#include "app/worksheet.h"
#include "platform/radio_group.h"
#include "platform/translations.h"
#include "quiz/worksheet.h"
#include "storage/data_folder.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <sys/stat.h>

#include <memory>

namespace {

// Fine enough to read a minute off a dial 46 mm across.
constexpr int kReadDpi = 200;

// A dial's disc is wider than any word and narrower than a column of the page.
int mmAt(int mm, int dpi) {
    return mm * dpi * 10 / 254;
}

// A time as the answer page writes it: "3時20分", "3時".
std::optional<ClockTime> timeFromWords(const QString &text) {
    static const QRegularExpression time(QStringLiteral("^(\\d+)時(?:(\\d+)分)?$"));
    const QRegularExpressionMatch m = time.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return ClockTime{m.captured(1).toInt(), m.captured(2).isEmpty() ? 0 : m.captured(2).toInt()};
}

bool near(const QColor &seen, TColor wanted) {
    const QColor w = toQColor(wanted);
    // JPEG in the PDF and the rendering's smoothing shift a colour a little.
    return std::abs(seen.red() - w.red()) < 48 && std::abs(seen.green() - w.green()) < 48 &&
           std::abs(seen.blue() - w.blue()) < 48;
}

// What a whole sheet shows, page by page, clock by clock.
struct ReadSheet {
    QList<PdfPage> pages;
    QList<QList<FoundClock>> clocks;
};

ReadSheet readSheet(const QString &pdf, const QString &work) {
    ReadSheet sheet;
    QString error;
    sheet.pages = readPdf(pdf, kReadDpi, work, &error);
    if (sheet.pages.isEmpty())
        qWarning().noquote() << error;
    for (const PdfPage &page : std::as_const(sheet.pages))
        sheet.clocks.append(findClocks(page.picture, mmAt(25, kReadDpi), mmAt(70, kReadDpi)));
    return sheet;
}

QString pageText(const PdfPage &page) {
    QStringList words;
    for (const PdfWord &w : page.words)
        words << w.text;
    return words.join(u' ');
}

// The dial's side from its white disc, which spans 92 % of it.
qreal dialSide(const FoundClock &clock) {
    return 2 * clock.radius / 0.92;
}

// How many pixels of `colour` lie about the hour numeral "3" of a dial.
int numeralInk(const QImage &page, const FoundClock &clock, qreal side, TColor colour) {
    const QPointF at = clock.centre + QPointF(side * 0.40, 0);
    const int r = qRound(side * 0.03);
    int count = 0;
    for (int y = qRound(at.y()) - r; y <= qRound(at.y()) + r; ++y) {
        for (int x = qRound(at.x()) - r; x <= qRound(at.x()) + r; ++x) {
            if (inked(page.pixel(x, y)) && near(QColor(page.pixel(x, y)), colour))
                ++count;
        }
    }
    return count;
}

const DialLook kPlainLook{};
const DialLook kFiveMinuteLook{1, false, 0x008000, 0x800080}; // green hours, purple minutes
const DialLook kMinuteLook{2, true, clBlue, clRed};

} // namespace

class TestWorksheet : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    // Qt's own texts in Japanese, as the program has them.
    void initTestCase() { QVERIFY(installJapaneseQtTexts(*qApp)); }
    void cleanup();

    void timesAreOfTheChosenKind_data();
    void timesAreOfTheChosenKind();
    void aSeedGivesItsOwnSheet();

    void everyClockReadsAsItsAnswer_data();
    void everyClockReadsAsItsAnswer();

    void savesOnlyOverAPlainFile_data();
    void savesOnlyOverAPlainFile();
    void aWriteCutShortKeepsTheOldSheet();

    void printButtonSavesTheTabsSheet();
    void cancellingThePrintWritesNothing();
    void aFailedPrintIsToldInJapanese();

    void commandLineTakesAWorksheet_data();
    void commandLineTakesAWorksheet();
};

void TestWorksheet::cleanup() {
    setDataFolder(QString());
    stopWindow();
}

void TestWorksheet::timesAreOfTheChosenKind_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("正時: every hour once, on the hour") << int(ProblemType::FullHour);
    QTest::newRow("５分きざみ: on five-minute marks") << int(ProblemType::FiveMinutes);
    QTest::newRow("１分きざみ: any minute") << int(ProblemType::AnyMinute);
    // A settings file edited by hand: the sheet still comes, as any minute.
    QTest::newRow("a kind outside the choice: any minute") << 7;
}

void TestWorksheet::timesAreOfTheChosenKind() {
    QFETCH(int, type);
    const auto kind = static_cast<ProblemType>(type);
    bool offFiveMinuteMarks = false;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const WorksheetTimes times = worksheetTimes(kind, seed);
        QSet<int> seen;
        for (const ClockTime &t : times) {
            QVERIFY2(t.ji >= 1 && t.ji <= 12 && t.fun >= 0 && t.fun <= 59,
                     qPrintable(clockTimeText(t)));
            // No child writes the same answer twice on one sheet.
            QVERIFY2(!seen.contains(t.ji * 60 + t.fun), qPrintable(clockTimeText(t)));
            seen.insert(t.ji * 60 + t.fun);
            if (kind == ProblemType::FullHour)
                QCOMPARE(t.fun, 0);
            if (kind == ProblemType::FiveMinutes)
                QCOMPARE(t.fun % 5, 0);
            offFiveMinuteMarks = offFiveMinuteMarks || t.fun % 5 != 0;
        }
    }
    // Any minute means minutes between the marks too.
    QCOMPARE(offFiveMinuteMarks, kind != ProblemType::FullHour && kind != ProblemType::FiveMinutes);
}

void TestWorksheet::aSeedGivesItsOwnSheet() {
    // A class printed twice gets the same sheet only from the same seed.
    QCOMPARE(worksheetTimes(ProblemType::AnyMinute, 7), worksheetTimes(ProblemType::AnyMinute, 7));
    QVERIFY(worksheetTimes(ProblemType::AnyMinute, 7) != worksheetTimes(ProblemType::AnyMinute, 8));
    QVERIFY(worksheetTimes(ProblemType::FullHour, 7) != worksheetTimes(ProblemType::FullHour, 8));
}

void TestWorksheet::everyClockReadsAsItsAnswer_data() {
    QTest::addColumn<int>("task");
    QTest::addColumn<int>("type");
    QTest::addColumn<DialLook>("look");
    QTest::addColumn<std::uint32_t>("seed");
    const int reading = int(QuizTask::Reading);
    const int setting = int(QuizTask::SettingHands);
    QTest::newRow("reading 正時 on the plain dial")
        << reading << int(ProblemType::FullHour) << kPlainLook << 11u;
    QTest::newRow("reading ５分きざみ, numbers every five minutes, green and purple hands")
        << reading << int(ProblemType::FiveMinutes) << kFiveMinuteLook << 12u;
    QTest::newRow("reading １分きざみ, numbers every minute")
        << reading << int(ProblemType::AnyMinute) << kMinuteLook << 13u;
    QTest::newRow("setting １分きざみ on the plain dial")
        << setting << int(ProblemType::AnyMinute) << kPlainLook << 14u;
    QTest::newRow("setting 正時, numbers every five minutes, no numerals")
        << setting << int(ProblemType::FullHour) << kFiveMinuteLook << 15u;
}

void TestWorksheet::everyClockReadsAsItsAnswer() {
    QFETCH(int, task);
    QFETCH(int, type);
    QFETCH(DialLook, look);
    QFETCH(std::uint32_t, seed);
    QTemporaryDir work;
    const QString pdf = work.filePath(QStringLiteral("sheet.pdf"));
    const WorksheetChoices choices{static_cast<ProblemType>(type), static_cast<QuizTask>(task)};
    const bool setting = choices.task == QuizTask::SettingHands;
    QVERIFY(!writeWorksheet(pdf, choices, look, seed));

    const ReadSheet sheet = readSheet(pdf, work.path());
    QCOMPARE(sheet.pages.size(), 2);
    for (const PdfPage &page : sheet.pages)
        QCOMPARE(page.points.toSize(), QSize(595, 842)); // A4
    const PdfPage &questions = sheet.pages[0];
    const PdfPage &answers = sheet.pages[1];
    const QString kind = problemTypeName(choices.type);
    const QString heading =
        setting ? QStringLiteral("はりを かきましょう") : QStringLiteral("とけいを よみましょう");
    QVERIFY2(pageText(questions).startsWith(heading), qPrintable(pageText(questions)));
    QVERIFY(pageText(questions).contains(kind));
    QVERIFY(pageText(questions).contains(QStringLiteral("なまえ")));
    QVERIFY2(pageText(answers).startsWith(QStringLiteral("こたえ")), qPrintable(pageText(answers)));
    QVERIFY(pageText(answers).contains(kind));
    QCOMPARE(sheet.clocks[0].size(), kWorksheetClocks);
    QCOMPARE(sheet.clocks[1].size(), kWorksheetClocks);

    QSet<int> answered;
    for (int i = 0; i < kWorksheetClocks; ++i) {
        const QString where = QStringLiteral("clock %1").arg(i + 1);
        const FoundClock &question = sheet.clocks[0][i];
        const FoundClock &answer = sheet.clocks[1][i];
        QCOMPARE(wordAbove(questions, question), QStringLiteral("(%1)").arg(i + 1));
        QCOMPARE(wordAbove(answers, answer), QStringLiteral("(%1)").arg(i + 1));
        // The pages lie one over the other: a teacher reads the answers in place.
        QVERIFY(std::abs(question.centre.x() - answer.centre.x()) < 2);
        QVERIFY(std::abs(question.centre.y() - answer.centre.y()) < 2);

        const QString answerText = wordsUnder(answers, answer);
        const std::optional<ClockTime> time = timeFromWords(answerText);
        QVERIFY2(time, qPrintable(where + QStringLiteral(": ") + answerText));
        QVERIFY(!answered.contains(time->ji * 60 + time->fun));
        answered.insert(time->ji * 60 + time->fun);
        if (choices.type == ProblemType::FullHour)
            QCOMPARE(time->fun, 0);
        if (choices.type == ProblemType::FiveMinutes)
            QCOMPARE(time->fun % 5, 0);

        const qreal side = dialSide(answer);
        const ReadHands shown = readHands(answers.picture, answer.centre, side);
        QVERIFY2(!shown.blank, qPrintable(where));
        QCOMPARE((ClockTime{shown.ji, shown.fun}), *time);
        // Where the hands cross, the minute hand lies on top.
        if (shown.apart)
            QVERIFY2(near(shown.hourColour, look.hourColour), qPrintable(shown.hourColour.name()));
        QVERIFY2(near(shown.minuteColour, look.minuteColour),
                 qPrintable(shown.minuteColour.name()));

        const ReadHands asked = readHands(questions.picture, question.centre, side);
        QString under = wordsUnder(questions, question);
        if (setting) {
            // A blank dial, and the time to set in the task's own words.
            QVERIFY2(asked.blank, qPrintable(where));
            QCOMPARE(under.remove(u' '), clockTimeText(*time) + QStringLiteral("にあわせましょう"));
            // The numerals as the look has them, in the hour hand's colour.
            QCOMPARE(numeralInk(questions.picture, question, side, look.hourColour) > 0,
                     look.hourNumerals);
        } else {
            QVERIFY2(!asked.blank, qPrintable(where));
            QCOMPARE((ClockTime{asked.ji, asked.fun}), *time);
            QCOMPARE(under, QStringLiteral("時 分"));
        }
        // The pale ring of the minute numbers, or the paper beyond the rim.
        const QPointF ring =
            question.centre + QPointF(side * 0.488 * std::sin(std::numbers::pi / 12),
                                      -side * 0.488 * std::cos(std::numbers::pi / 12));
        const QColor beyond(questions.picture.pixel(ring.toPoint()));
        if (look.minuteNumbers != 0)
            QVERIFY2(beyond.red() < 250 && beyond.red() > 225 && beyond.blue() > 240,
                     qPrintable(beyond.name()));
        else
            QVERIFY2(beyond == Qt::white, qPrintable(beyond.name()));
    }
}

void TestWorksheet::savesOnlyOverAPlainFile_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a named pipe, which would hold the clock") << "pipe";
    QTest::newRow("a folder that is not there") << "missing";
}

void TestWorksheet::savesOnlyOverAPlainFile() {
    QFETCH(QString, what);
    QTemporaryDir work;
    QString path = work.filePath(QStringLiteral("sheet.pdf"));
    if (what == u"folder")
        QVERIFY(QDir().mkdir(path));
    else if (what == u"pipe")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        path = work.filePath(QStringLiteral("gone/sheet.pdf"));
    const std::optional<QString> error = saveWorksheetFile(path, QByteArrayLiteral("%PDF-1.4"));
    QVERIFY(error);
    QVERIFY(!error->isEmpty());
    QCOMPARE(QFileInfo(path).isFile(), false);
}

void TestWorksheet::aWriteCutShortKeepsTheOldSheet() {
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(!saveWorksheetFile(path, QByteArrayLiteral("the old sheet")));
    {
        // Like a full disk: no file may grow past a few bytes.
        const FileSizeLimit limit(8);
        QVERIFY(saveWorksheetFile(path, QByteArray(4096, 'x')));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArrayLiteral("the old sheet"));
}

namespace {

// Answers the next file dialog as a person would: reads what it offers, then
// types `path` (or cancels when it is empty) and confirms.
struct SaveDialogSeen {
    QString title;
    QString folder;
    QString name;
    QString nameLabel; // what the field for the file's name is called
    bool opened = false;
};
std::shared_ptr<SaveDialogSeen> answerNextSaveDialog(const QString &path) {
    auto seen = std::make_shared<SaveDialogSeen>();
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    auto tries = std::make_shared<int>(300);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seen, tries, path] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (d) {
            seen->opened = true;
            seen->title = d->windowTitle();
            seen->folder = d->directory().absolutePath();
            const QStringList chosen = d->selectedFiles();
            seen->name = chosen.isEmpty() ? QString() : QFileInfo(chosen.constFirst()).fileName();
            if (const auto *label = d->findChild<QLabel *>(QStringLiteral("fileNameLabel")))
                seen->nameLabel = label->text();
            if (path.isEmpty()) {
                d->reject();
            } else if (auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                name->setText(path);
                QTest::keyClick(name, Qt::Key_Return);
            }
        }
        if (d || --*tries <= 0) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
    return seen;
}

} // namespace

void TestWorksheet::printButtonSavesTheTabsSheet() {
    startWindow();
    QCOMPARE(form->PrintButton->parentWidget(), form->TabSheet3);
    QCOMPARE(form->PrintButton->text(), QStringLiteral("プリント"));
    // The teacher chooses on the bar: five-minute times, setting the hands, a
    // green hour hand.
    form->RadioGroup2->button(1)->click();
    form->RadioGroup5->button(1)->click();
    chooseNextColour(QColor(0, 128, 0));
    form->Button2->click();
    const QString path = QDir::current().filePath(QStringLiteral("2年1組.pdf"));
    const auto dialog = answerNextSaveDialog(path);
    form->PrintButton->click();
    QVERIFY(dialog->opened);
    QCOMPARE(dialog->title, QStringLiteral("プリントの保存先"));
    // Offered beside the clock's own files.
    QCOMPARE(dialog->folder, QDir::current().absolutePath());
    QCOMPARE(dialog->name, QStringLiteral("とけいのプリント.pdf"));
    // Qt's own dialog, in Japanese whatever the desktop's language.
    QVERIFY2(dialog->nameLabel.contains(QStringLiteral("ファイル名")),
             qPrintable(dialog->nameLabel));

    QTemporaryDir work;
    const ReadSheet sheet = readSheet(path, work.path());
    QCOMPARE(sheet.pages.size(), 2);
    // The heading's words, whatever order the reader puts the number of the
    // first clock beside them in.
    const QString text = pageText(sheet.pages[0]);
    QVERIFY2(text.startsWith(QStringLiteral("はりを かきましょう")) &&
                 text.contains(QStringLiteral("５分きざみ")),
             qPrintable(text.left(60)));
    QCOMPARE(sheet.clocks[0].size(), kWorksheetClocks);
    QCOMPARE(sheet.clocks[1].size(), kWorksheetClocks);
    for (int i = 0; i < kWorksheetClocks; ++i) {
        const FoundClock &c = sheet.clocks[0][i];
        QVERIFY(readHands(sheet.pages[0].picture, c.centre, dialSide(c)).blank);
        const FoundClock &a = sheet.clocks[1][i];
        const ReadHands hands = readHands(sheet.pages[1].picture, a.centre, dialSide(a));
        const std::optional<ClockTime> time = timeFromWords(wordsUnder(sheet.pages[1], a));
        QVERIFY(time);
        QCOMPARE((ClockTime{hands.ji, hands.fun}), *time);
        QCOMPARE(time->fun % 5, 0);
        if (hands.apart)
            QVERIFY2(near(hands.hourColour, 0x008000), qPrintable(hands.hourColour.name()));
    }
}

void TestWorksheet::cancellingThePrintWritesNothing() {
    startWindow();
    const auto dialog = answerNextSaveDialog(QString());
    form->PrintButton->click();
    QVERIFY(dialog->opened);
    QCOMPARE(QDir::current().entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
}

void TestWorksheet::aFailedPrintIsToldInJapanese() {
    startWindow();
    const QString path = QDir::current().filePath(QStringLiteral("sheet.pdf"));
    const auto dialog = answerNextSaveDialog(path);
    const auto message = acceptNextMessage();
    {
        // Like a full disk.
        const FileSizeLimit limit(1024);
        form->PrintButton->click();
    }
    QVERIFY(dialog->opened);
    QCOMPARE(*message, QStringLiteral("プリントを保存できませんでした（sheet.pdf）。"));
    QCOMPARE(asciiLettersBesides(*message, QStringLiteral("sheet.pdf")), QString());
    QVERIFY(!QFileInfo::exists(path));
}

void TestWorksheet::commandLineTakesAWorksheet_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("worksheet");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("the clock itself") << QStringList{} << QString() << QString() << -1;
    QTest::newRow("--worksheet FILE")
        << QStringList{"--worksheet", "class.pdf"} << "class.pdf" << QString() << -1;
    QTest::newRow("--worksheet=FILE with the folder of the settings")
        << QStringList{"--worksheet=/tmp/組.pdf", "--folder", "/srv/class"} << "/tmp/組.pdf"
        << "/srv/class" << -1;
    QTest::newRow("--worksheet without a file")
        << QStringList{"--worksheet"} << QString() << QString() << 2;
    QTest::newRow("--worksheet with an empty name")
        << QStringList{"--worksheet", ""} << QString() << QString() << 2;
}

void TestWorksheet::commandLineTakesAWorksheet() {
    QFETCH(QStringList, options);
    QFETCH(QString, worksheet);
    QFETCH(QString, folder);
    QFETCH(int, exitCode);
    const CommandLine c =
        parseCommandLine(QStringList{QStringLiteral("qelvo")} + options, QStringLiteral("/home/t"));
    QCOMPARE(c.exitNow ? c.exitCode : -1, exitCode);
    if (c.exitNow) {
        QVERIFY2(c.error.contains(QStringLiteral("--worksheet")), qPrintable(c.error));
        return;
    }
    QCOMPARE(c.worksheet, worksheet);
    QCOMPARE(c.folder, folder);
}

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
