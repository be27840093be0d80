// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as the window reads it at start-up and writes it on
// closing: round trips, first-run contents, damaged files and failed writes.
#include "file_size_limit.h"
#include "modal.h"
#include "settings_lines.h"
#include "window_fixture.h"

#include "clock/geometry.h"
#include "platform/edit.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/screen.h"
#include "storage/settings_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readFile() {
    QFile f(QStringLiteral("qelvo.ini"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QByteArray &bytes) {
    QFile f(QStringLiteral("qelvo.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// What a person sees of the settings on the window, line by line.
struct WindowState {
    TForm1 &form;
    explicit WindowState(TForm1 &f)
        : form(f) {}

    SettingsValues values() {
        FormProbe p(form);
        SettingsValues v;
        v.ji = p.ji();
        v.fun = p.fun();
        v.dialLeft = form.Image3->x();
        v.tsize = p.tsize();
        v.readoutLeft = form.Panel2->x();
        v.readoutTop = form.Panel2->y();
        v.showReadout = form.CheckBox1->isChecked();
        v.hourNumerals = form.CheckBox2->isChecked();
        v.minuteNumbers = form.RadioGroup1->itemIndex();
        v.dialFixed = form.CheckBox3->isChecked();
        v.hourColour = form.Panel3->color();
        v.minuteColour = form.Panel4->color();
        v.msize = p.msize();
        v.quizLeft = form.Panel5->x();
        v.quizTop = form.Panel5->y();
        v.problemTimes = form.RadioGroup2->itemIndex();
        v.problemCount = form.Edit1->text();
        v.noFixedCount = form.CheckBox4->isChecked();
        v.mode = form.RadioGroup3->itemIndex();
        v.buttonCorner = form.RadioGroup4->itemIndex();
        v.quizTask = form.RadioGroup5->itemIndex();
        v.hints = form.CheckBox5->isChecked();
        v.readings = form.ReadingCheck->isChecked();
        v.speaking = form.SpeakCheck->isChecked();
        v.coverAnswer = form.CoverCheck->isChecked();
        v.halfOfDay = form.HalfDayCheck->isChecked();
        v.afternoon = p.afternoon();
        v.elapsedSector = form.SectorCheck->isChecked();
        v.childName = form.NameEdit->text();
        v.han = form.HanCheck->isChecked();
        v.runSpeed = form.RunSpeed->currentIndex();
        return v;
    }
};

} // namespace

class TestSettings : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstRunWritesTheTwentyLinesThenTheLaterOnes();
    void roundTrip_data();
    void roundTrip();
    void fileSettingsRaiseTheirHandlersWithoutDrawing();
    void elapsedModeShowsTheBoxWhateverLineSevenSays();
    void damagedFile_data();
    void damagedFile();
    void boxSavedOffTheScreenComesBack();
    void dialSavedOffTheScreenIsClamped();
    void lfFileReadsAsCrLf();
    void olderFileReadsAsBeforeAndGainsTheLaterLines();
    void longProblemCountIsKeptWhole();
    void failedWriteKeepsThePreviousFileAndCloses();

private:
    void start();
    void closeWindow();
};

void TestSettings::init() {
    enterFolder();
}

void TestSettings::cleanup() {
    stopWindow();
}

void TestSettings::start() {
    openWindow();
}

void TestSettings::closeWindow() {
    QVERIFY(form->close());
    QVERIFY(!form->isVisible());
}

void TestSettings::firstRunWritesTheTwentyLinesThenTheLaterOnes() {
    QCOMPARE(screenSize(), QSize(1920, 1080));
    start();
    closeWindow();
    QCOMPARE(readFile(), joined(firstRunLines()) + joined(firstRunLaterLines()));
}

void TestSettings::roundTrip_data() {
    QTest::addColumn<SettingsValues>("values");
    SettingsValues base = defaultSettings(QSize(1920, 1080));

    {
        SettingsValues v = base;
        v.ji = 3;
        v.fun = 45;
        v.showReadout = false;
        v.hourNumerals = false;
        v.minuteNumbers = 1;
        v.dialFixed = true;
        v.hourColour = rgbColor(0, 128, 64);
        v.minuteColour = rgbColor(255, 255, 255);
        v.problemTimes = 0;
        v.problemCount = QStringLiteral("25");
        v.noFixedCount = true;
        v.buttonCorner = 0;
        v.quizTask = 1;
        v.hints = false;
        // The speaking clock stays chosen on a clock with no voice.
        v.readings = v.speaking = v.coverAnswer = v.halfOfDay = v.afternoon = v.elapsedSector =
            v.han = true;
        v.childName = QStringLiteral("はなこ");
        QTest::newRow("time mode, every option changed") << v;
    }
    {
        SettingsValues v = base;
        v.mode = 1;
        v.ji = 12;
        v.fun = 0;
        v.minuteNumbers = 2;
        v.hourColour = 0;
        v.minuteColour = 0xFFFFFF;
        v.dialLeft = 0;
        v.buttonCorner = 1;
        v.runSpeed = 2;
        QTest::newRow("elapsed mode, black and white hands") << v;
    }
    {
        SettingsValues v = base;
        v.mode = 2;
        v.ji = 1;
        v.fun = 59;
        v.problemTimes = 1;
        v.problemCount = QString();
        v.tsize = 200;
        v.msize = 15;
        v.quizTask = 1;
        v.runSpeed = 1;
        QTest::newRow("quiz mode setting the hands, empty problem count, resized boxes") << v;
    }
    {
        SettingsValues v = base;
        v.mode = 1;
        v.dialLeft = -200;
        v.readoutLeft = -150;
        v.readoutTop = -30;
        v.quizLeft = -100;
        v.quizTop = -250;
        v.buttonCorner = 0;
        QTest::newRow("negative positions") << v;
    }
}

void TestSettings::roundTrip() {
    QFETCH(SettingsValues, values);
    start();
    {
        // Set the window as a teacher would have left it.
        FormProbe p(*form);
        p.ji() = values.ji;
        p.fun() = values.fun;
        form->Image3->move(values.dialLeft, 0);
        p.tsize() = values.tsize;
        p.jiresize();
        form->Panel2->move(values.readoutLeft, values.readoutTop);
        form->CheckBox1->setChecked(values.showReadout);
        form->CheckBox2->setChecked(values.hourNumerals);
        form->RadioGroup1->setItemIndex(values.minuteNumbers);
        form->CheckBox3->setChecked(values.dialFixed);
        form->Panel3->setColor(values.hourColour);
        form->Panel4->setColor(values.minuteColour);
        p.msize() = values.msize;
        p.mresize();
        form->Panel5->move(values.quizLeft, values.quizTop);
        form->RadioGroup2->setItemIndex(values.problemTimes);
        form->Edit1->setText(values.problemCount);
        form->CheckBox4->setChecked(values.noFixedCount);
        form->RadioGroup3->setItemIndex(values.mode);
        form->RadioGroup4->setItemIndex(values.buttonCorner);
        form->RadioGroup5->setItemIndex(values.quizTask);
        form->CheckBox5->setChecked(values.hints);
        form->ReadingCheck->setChecked(values.readings);
        form->SpeakCheck->setChecked(values.speaking);
        form->CoverCheck->setChecked(values.coverAnswer);
        form->HalfDayCheck->setChecked(values.halfOfDay);
        p.afternoon() = values.afternoon;
        form->SectorCheck->setChecked(values.elapsedSector);
        form->NameEdit->setText(values.childName);
        form->HanCheck->setChecked(values.han);
        form->RunSpeed->setCurrentIndex(values.runSpeed);
    }
    QCOMPARE(WindowState(*form).values(), values);
    closeWindow();
    QCOMPARE(readFile().count("\r\n"), kSettingsLinesWritten);

    start();
    QCOMPARE(WindowState(*form).values(), values);
    // The boxes take their sizes from the saved units.
    QCOMPARE(form->Panel2->QWidget::size(), QSize(values.tsize, values.tsize / 4));
    QCOMPARE(form->Panel5->QWidget::size(), QSize(21 * values.msize, 30 * values.msize));
    // The mode's boxes as the mode shows them.
    QCOMPARE(form->Panel5->isVisible(), values.mode == 2);
    QCOMPARE(form->Panel6->isVisible(), values.mode == 1);
    QCOMPARE(form->Panel2->isVisible(),
             values.mode == 1 || (values.mode == 0 && values.showReadout));
}

void TestSettings::fileSettingsRaiseTheirHandlersWithoutDrawing() {
    QList<QByteArray> lines = firstRunLines();
    lines[2] = "300";   // dial left
    lines[7] = "FALSE"; // no hour numerals
    lines[8] = "2";     // every minute numbered
    lines[9] = "TRUE";  // dial fixed
    lines[18] = "2";    // quiz mode
    lines[19] = "0";    // button top left
    writeFile(joined(lines));
    start();

    // The option handlers that would redraw were held back until the pictures
    // had their full size.
    const QSize dial(1080, 1080);
    QCOMPARE(form->Image1->image().size(), dial);
    QCOMPARE(form->Image3->image().size(), dial);
    QCOMPARE(form->Image4->image().size(), QSize(1920, 1080));
    // The mode handler ran: the quiz panel shows, the readout box does not.
    QVERIFY(form->Panel5->isVisible());
    QVERIFY(!form->Panel2->isVisible());
    QVERIFY(!form->Panel6->isVisible());
    // The corner handler ran against the full-screen dial read from line 3.
    QCOMPARE(form->Image3->x(), 300);
    QCOMPARE(form->Panel6->x(), 300);
    // The dial was drawn with the options from the file: the pale minute ring,
    // and no blue numeral at 3 o'clock.
    const TPoint ring = PolarPoint({540, 540}, 518, 45); // between the numbers 7 and 8
    QCOMPARE(form->Image3->image().pixelColor(ring.x, ring.y), QColor(240, 251, 255));
    const TPoint three = PolarPoint({540, 540}, 432, 90);
    QCOMPARE(form->Image3->image().pixelColor(three.x, three.y), QColor(255, 255, 255));
}

void TestSettings::elapsedModeShowsTheBoxWhateverLineSevenSays() {
    QList<QByteArray> lines = firstRunLines();
    lines[6] = "FALSE";
    lines[18] = "1";
    writeFile(joined(lines));
    start();
    QVERIFY(!form->CheckBox1->isChecked());
    QVERIFY(form->Panel2->isVisible());
    QVERIFY(form->Panel6->isVisible());

    // Back in the time mode the box follows the check box again.
    form->RadioGroup3->setItemIndex(0);
    QVERIFY(!form->Panel2->isVisible());
}

void TestSettings::damagedFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("corner");
    QTest::addColumn<bool>("showReadout");

    QList<QByteArray> lines = firstRunLines();
    lines[0] = "7";
    lines[18] = "1";
    lines[19] = "0";
    QTest::newRow("nineteen lines: the corner takes its default")
        << joined(lines.first(19)) << QList<int>{20} << 7 << 1 << 1 << true;

    QList<int> all;
    for (int i = 1; i <= kSettingsLineCount; ++i)
        all.append(i);
    QTest::newRow("garbage: every line its default")
        << QByteArray("\x89PNG\r\n\x1a\n\xff\xfe") << all << 10 << 0 << 1 << true;

    QList<QByteArray> range = lines;
    range[0] = "13";
    range[8] = "5";
    range[18] = "3";
    range[10] = "-5";
    QTest::newRow("out of range: hour, minute numbers, colour, mode")
        << joined(range) << QList<int>{1, 9, 11, 19} << 10 << 0 << 0 << true;

    QList<QByteArray> huge = lines;
    huge[2] = "2147483647";  // dial left
    huge[3] = "2147483647";  // readout width
    huge[12] = "2147483647"; // quiz unit
    huge[13] = "-2147483648";
    QTest::newRow("sizes and places no window can hold take their defaults")
        << joined(huge) << QList<int>{3, 4, 13, 14} << 7 << 1 << 0 << true;

    QList<QByteArray> word = lines;
    word[3] = "wide";
    word[6] = "True";
    word[18] = "0";
    QTest::newRow("a word for a size, and True read as off")
        << joined(word) << QList<int>{4} << 7 << 0 << 0 << false;

    QTest::newRow("a damaged later line takes its default")
        << joined(lines) + joined({"setting", "TRUE"}) << QList<int>{21} << 7 << 1 << 0 << true;
}

void TestSettings::damagedFile() {
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, reported);
    QFETCH(int, ji);
    QFETCH(int, mode);
    QFETCH(int, corner);
    QFETCH(bool, showReadout);

    writeFile(file);
    // One line on standard error for each bad line, naming it.
    for (int line : reported)
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^qelvo\\.ini line %1: \\S.*$").arg(line)));
    // ...and no report for a line that read well.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^qelvo\\.ini")));
    start();

    FormProbe p(*form);
    QCOMPARE(p.ji(), ji);
    QCOMPARE(form->RadioGroup3->itemIndex(), mode);
    QCOMPARE(form->RadioGroup4->itemIndex(), corner);
    QCOMPARE(form->CheckBox1->isChecked(), showReadout);
    QCOMPARE(p.tsize(), 480);
    QCOMPARE(form->Panel3->color(), clBlue);
    // Start-up went on to the full-screen layout and the first drawing.
    QCOMPARE(form->geometry(), QRect(0, 0, 1920, 1080));
    QCOMPARE(form->Panel1->y(), -65);
    QCOMPARE(form->Image3->image().size(), QSize(1080, 1080));
    QCOMPARE(form->Panel2->QWidget::size(), QSize(480, 120));
    QCOMPARE(form->Panel5->QWidget::size(), QSize(210, 300));
    const TPoint hourHand = PolarPoint({540, 540}, 300, hourHandAngle(ji, 8));
    QCOMPARE(form->Image3->image().pixelColor(hourHand.x, hourHand.y), QColor(0, 0, 255));
    QCOMPARE(form->Panel6->x(), corner == 0 ? 420 : 1284);
}

void TestSettings::boxSavedOffTheScreenComesBack() {
    // Saved on a much larger screen: both boxes beyond this one's right edge.
    QList<QByteArray> lines = firstRunLines();
    lines[4] = "2500";
    lines[5] = "100";
    lines[13] = "3000";
    lines[14] = "1200";
    writeFile(joined(lines));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^qelvo\\.ini line 5: .*readout box")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^qelvo\\.ini line 14: .*quiz panel")));
    start();
    QCOMPARE(form->Panel2->pos(), QPoint(50, 50));
    QCOMPARE(form->Panel5->pos(), QPoint(20, 200));
}

void TestSettings::dialSavedOffTheScreenIsClamped() {
    // Saved on a wider screen, beyond this one's right edge.
    QList<QByteArray> lines = firstRunLines();
    lines[2] = "5000";
    lines[18] = "1"; // the start-time button shows
    writeFile(joined(lines));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(
                          QStringLiteral("^qelvo\\.ini line 3: the dial at 5000 .*moved to 840$")));
    start();
    QCOMPARE(form->Image3->x(), 840);
    QCOMPARE(form->Image3->geometry().right(), 1919);
    // The start-time button keeps to the dial's top-right corner.
    QCOMPARE(form->Panel6->geometry().right(), 1919);
    closeWindow();
    QCOMPARE(readFile().split('\n').value(2), QByteArray("840\r"));
}

void TestSettings::lfFileReadsAsCrLf() {
    QList<QByteArray> lines = firstRunLines();
    lines[0] = "4";
    lines[1] = "20";
    lines[16] = "15";
    lines[18] = "1";
    writeFile(joined(lines, "\r\n"));
    start();
    const SettingsValues fromCrLf = WindowState(*form).values();
    form.reset();

    writeFile(joined(lines, "\n"));
    start();
    QCOMPARE(WindowState(*form).values(), fromCrLf);
    QCOMPARE(fromCrLf.ji, 4);
    QCOMPARE(fromCrLf.fun, 20);
    QCOMPARE(fromCrLf.problemCount, QStringLiteral("15"));
    QCOMPARE(fromCrLf.mode, 1);
    // Written back with CR LF, whatever the file had, and the later lines after.
    closeWindow();
    QCOMPARE(readFile(), joined(lines, "\r\n") + joined(firstRunLaterLines()));
}

void TestSettings::olderFileReadsAsBeforeAndGainsTheLaterLines() {
    // Twenty lines from before the later ones: the quiz in the setting-free
    // form it had, its count open, the button top left.
    QList<QByteArray> lines = firstRunLines();
    lines[0] = "2";
    lines[1] = "35";
    lines[15] = "1";
    lines[17] = "TRUE";
    lines[18] = "2";
    lines[19] = "0";
    writeFile(joined(lines));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^qelvo\\.ini")));
    start();
    SettingsValues expected = defaultSettings(QSize(1920, 1080));
    expected.ji = 2;
    expected.fun = 35;
    expected.problemTimes = 1;
    expected.noFixedCount = true;
    expected.mode = 2;
    expected.buttonCorner = 0;
    QCOMPARE(WindowState(*form).values(), expected);
    // The quiz reads the time, with its keypad.
    QVERIFY(form->Button14->isVisible());
    QVERIFY(!form->Button17->isVisible());
    closeWindow();
    QCOMPARE(readFile(), joined(lines) + joined(firstRunLaterLines()));
}

void TestSettings::longProblemCountIsKeptWhole() {
    // issue 8: the field cut its text at 32,767 characters, so a longer line
    // came back shorter.
    QList<QByteArray> lines = firstRunLines();
    lines[16] = QByteArray("1234567890", 10).repeated(4000);
    QCOMPARE(lines[16].size(), 40000);
    writeFile(joined(lines));
    start();
    QCOMPARE(form->Edit1->text(), QString::fromLatin1(lines[16]));
    closeWindow();
    QCOMPARE(readFile(), joined(lines) + joined(firstRunLaterLines()));
}

void TestSettings::failedWriteKeepsThePreviousFileAndCloses() {
    QList<QByteArray> lines = firstRunLines();
    lines[0] = "5";
    const QByteArray previous = joined(lines);
    writeFile(previous);
    start();
    FormProbe(*form).ji() = 9;

    const auto look = std::make_shared<MessageLook>();
    const auto message = acceptNextMessage(look);
    // The system's words reach standard error with the file's full path.
    const QString path = QDir::toNativeSeparators(QDir::current().filePath("qelvo.ini"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(path) +
                                            QStringLiteral(": \\S")));
    {
        // The disk is full: not even a few bytes of the new file fit.
        FileSizeLimit limit(8);
        QVERIFY(form->close());
    }
    QVERIFY(!form->isVisible());
    QVERIFY2(message->contains(QStringLiteral("qelvo.ini")), qPrintable(*message));
    QCOMPARE(look->title, QStringLiteral("qelvo 学習時計"));
    QCOMPARE(look->icon, QMessageBox::Warning);
    // issue 8: the system's own error text stood in the message.
    QCOMPARE(asciiLettersBesides(*message, QStringLiteral("qelvo.ini")), QString());
    QCOMPARE(readFile(), previous);
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{QStringLiteral("qelvo.ini")});
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
