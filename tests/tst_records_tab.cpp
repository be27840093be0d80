// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's records from the window: a quiz run's row in Tlog.csv with the
// child's name and the hints shown, and the 記録 tab's chart and table.
#include "quiz_fixture.h"

#include "modal.h"
#include "quiz/problem_records.h"

#include "app/missed_times_view.h"
#include "app/records_view.h"
#include "app/workbook_maker.h"
#include "storage/class_folder.h"
#include "storage/data_folder.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// A row another child left the day before, written out by hand.
const QByteArray kYesterday = "2024-07-02,10:00:00,たろう,読む,１分きざみ,4,1,25,0,0,0,0\r\n";

QByteArray fileBytes(const QString &name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

qreal at(const QDateTime &t) {
    return static_cast<qreal>(t.toMSecsSinceEpoch());
}

void writeRecords(const QByteArray &rows) {
    QFile f(u"Tlog.csv"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write(runRecordsPreamble() + rows);
}

// A row of a run written out by hand: a day of July 2024 unless `date` says
// otherwise.
QByteArray row(const QByteArray &date, const QByteArray &time, const QByteArray &name,
               const QByteArray &kind = "読む,１分きざみ", const QByteArray &counts = "4,2,50",
               const QByteArray &hints = "0,0,0,0") {
    return date + ',' + time + ',' + name + ',' + kind + ',' + counts + ',' + hints + "\r\n";
}

// How far two pictures are apart where they differ: the largest difference
// of a colour channel (0 to 255) once each pixel is averaged with those
// within `radius` of it.
int largestDifference(const QImage &a, const QImage &b, int radius) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    const auto mean = [radius](const QImage &img, int px, int py, int shift) {
        int sum = 0;
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int cx = std::clamp(px + dx, 0, img.width() - 1);
                const int cy = std::clamp(py + dy, 0, img.height() - 1);
                sum += static_cast<int>((img.pixel(cx, cy) >> shift) & 0xff);
                ++n;
            }
        return sum / n;
    };
    int worst = 0;
    for (int py = 0; py < x.height(); ++py)
        for (int px = 0; px < x.width(); ++px) {
            if (x.pixel(px, py) == y.pixel(px, py))
                continue;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(mean(x, px, py, shift) - mean(y, px, py, shift)));
        }
    return worst;
}

} // namespace

class TestRecordsTab : public QObject {
    Q_OBJECT
private slots:
    void init() { q.start(); }
    void cleanup() {
        q.stop();
        setClassFolder(QString());
        setDataFolder(QString());
    }

    void runIsRecordedWithNameAndHints();
    void tabShowsTheRunsOfTheChoice();
    void tabReadsTheRecordsAgainAfterARun();
    void damagedRowsAreCountedOnTheTab();
    void nameFieldTakesNoLineBreak();
    void nameIsKeptToTheNextStart();
    void finishedNameChangeLogsTheRunUnderTheNameBefore();
    void nameFieldTakesAtMostItsLength();
    void everyProblemIsKeptInItsOwnFile();
    void hintsAreCountedByTheirKind();
    void runCutShortByATaskChangeKeepsItsTask();
    void tabShowsTheTimesMissedMost();
    void pressesOnTheChart();
    void workbookIsMadeFromTheTab();
    void classFolderShowsEveryComputer();
    void tabFillsWhileTheFileIsRead();
    void closingWhileTheFileIsRead();
    void longFileShowsItsNewestRuns();
    void namesInJapaneseOrder();
    void kindsInTheQuizOrderWithAll();
    void everybodyHasALineEachAndTheAverage();
    void noRunsSaySo_data();
    void noRunsSaySo();
    void datesCarryTheYearWhenRunsCrossOne_data();
    void datesCarryTheYearWhenRunsCrossOne();
    void tableIsInTimeOrderWithHintsByKind();
    void everyColumnShowsAndTextFollowsTheScreen();
    void chartLooksAsItsSeriesWouldDrawIt();

private:
    QuizFixture q;

    // A run of two problems; the first answered wrong once, an hour ahead of
    // a hour hand that has not yet reached it, so that its hint shows.
    void playRunWithOneHint() {
        q.form->Edit1->setText("2");
        q.newProblem();
        q.setHands(3, 45);
        q.answerWrong();
        q.timer().tick(); // "ちがいます" and the hint
        q.timer().tick(); // "もう一度"
        q.answerRight();
        q.timer().tick(); // the next problem
        QVERIFY(q.runHands() > 0);
        q.answerRight();
        q.timer().tick();
        QCOMPARE(q.step(), Phase::RunFinished);
        q.timer().tick(); // the score, and the records
    }

    void chooseRecordsTab() { q.form->PageControl1->setCurrentWidget(q.form->TabSheet4); }
    RecordsView &view() { return *q.probe().recordsView(); }
    // Chooses the tab and waits until the file is read.
    bool showRecords() {
        chooseRecordsTab();
        return waitForRecords();
    }
    bool waitForRecords() {
        return QTest::qWaitFor([this] { return !view().isReading(); }, 20'000);
    }
    QStringList choices(QComboBox *chooser) {
        QStringList texts;
        for (int i = 0; i < chooser->count(); ++i)
            texts += chooser->itemText(i);
        return texts;
    }
    QStringList lineNames() {
        QStringList out;
        for (QLineSeries *s : view().lines)
            out += s->name();
        return out;
    }

    // The chart as it is shown now, and as the chart's own series would draw
    // the same lines with the same pens and dots.
    QImage shownChart() {
        QCoreApplication::processEvents();
        return view().chartView->grab().toImage();
    }
    QImage chartDrawnBySeries() {
        ScoreLines *drawing = view().scoreLines;
        const QList<ScoreLines::Line> shown = drawing->shown();
        for (const ScoreLines::Line &l : shown) {
            l.series->setPen(l.pen);
            l.series->setPointsVisible(l.dotRadius > 0);
        }
        drawing->hide();
        QImage picture = shownChart();
        drawing->show();
        for (const ScoreLines::Line &l : shown) {
            QPen none = l.pen;
            none.setStyle(Qt::NoPen);
            l.series->setPen(none);
            l.series->setPointsVisible(false);
        }
        return picture;
    }

    QStringList tableColumn(int column) {
        QStringList cells;
        for (int r = 0; r < view().table->rowCount(); ++r)
            cells += view().table->item(r, column)->text();
        return cells;
    }
};

void TestRecordsTab::runIsRecordedWithNameAndHints() {
    q.form->NameEdit->setText(u"はなこ, \"1\""_s);
    playRunWithOneHint();
    QCOMPARE(
        fileBytes(u"Tlog.csv"_s),
        QByteArray("\xEF\xBB\xBF"
                   "日付,時刻,なまえ,問題の種類,出題のしかた,問題数,正解数,点数,"
                   "ヒント「まだ」,ヒント「長い針の数字」,ヒント「反対」,ヒント「あいだ」\r\n"
                   "2024-07-03,14:05:00,\"はなこ, \"\"1\"\"\",読む,１分きざみ,2,1,50,1,0,0,0\r\n"));
    // The results log has its record as it always had.
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  １分ごと\u3000正答1/2   50点\r\n\r\n"));

    // The next run counts its own hints: none with hints off.
    q.form->CheckBox5->setChecked(false);
    q.form->NameEdit->clear();
    q.timer().tick();
    playRunWithOneHint();
    QVERIFY(fileBytes(u"Tlog.csv"_s)
                .endsWith("\r\n2024-07-03,14:05:00,,読む,１分きざみ,2,1,50,0,0,0,0\r\n"));
}

void TestRecordsTab::tabShowsTheRunsOfTheChoice() {
    {
        QFile f(u"Tlog.csv"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(runRecordsPreamble() + kYesterday);
    }
    q.form->NameEdit->setText(u"はなこ"_s);
    QVERIFY(!q.probe().recordsView());
    playRunWithOneHint();
    // Nothing of the tab is made while nobody looks at it.
    QVERIFY(!q.probe().recordsView());

    QVERIFY(showRecords());
    QVERIFY(view().sheet->isVisible());
    QCOMPARE(view().nameChooser->currentText(), u"みんな"_s);
    QCOMPARE(view().kindChooser->currentText(), u"読む・１分きざみ"_s);
    const QPointF taro(at(QDateTime(QDate(2024, 7, 2), QTime(10, 0))), 25);
    const QPointF hanako(at(QuizFixture::fixedNow()), 50);
    QCOMPARE(lineNames(), (QStringList{u"たろう"_s, u"はなこ"_s}));
    QCOMPARE(view().lines[0]->points(), QList<QPointF>{taro});
    QCOMPARE(view().lines[1]->points(), QList<QPointF>{hanako});
    // Newest first.
    QCOMPARE(tableColumn(2), (QStringList{u"はなこ"_s, u"たろう"_s}));
    QCOMPARE(tableColumn(5), (QStringList{u"50"_s, u"25"_s}));
    QCOMPARE(view().unreadable->text(), QString());
    QVERIFY(!view().notice->isVisible());

    view().nameChooser->setCurrentText(u"はなこ"_s);
    QCOMPARE(lineNames(), QStringList{u"はなこ"_s});
    QCOMPARE(view().lines[0]->points(), QList<QPointF>{hanako});
    QVERIFY(!view().average);
    QCOMPARE(tableColumn(0), QStringList{u"7/3"_s});
    QCOMPARE(tableColumn(4), QStringList{u"1/2"_s});
    // The hint was one of "まだ", the hour hand not yet at the next hour.
    QCOMPARE(tableColumn(RecordsView::kHintColumn), QStringList{u"1"_s});
    QCOMPARE(tableColumn(RecordsView::kHintColumn + 2), QStringList{u"0"_s});

    // Another tab puts the sheet away.
    q.form->PageControl1->setCurrentWidget(q.form->TabSheet1);
    QVERIFY(!view().sheet->isVisible());
}

void TestRecordsTab::tabReadsTheRecordsAgainAfterARun() {
    q.form->NameEdit->setText(u"はなこ"_s);
    QVERIFY(showRecords());
    QCOMPARE(view().table->rowCount(), 0);
    QVERIFY(view().lines.isEmpty());
    const QDateTime later(QDate(2024, 7, 10), QTime(9, 15, 30));
    playRunWithOneHint();
    q.probe().quizSession().setClock([later] { return later; });
    q.timer().tick();
    playRunWithOneHint();
    QVERIFY(waitForRecords());
    // Chosen by name, the choice stays over the next reading.
    view().nameChooser->setCurrentText(u"はなこ"_s);
    q.form->CheckBox5->setChecked(false);
    q.timer().tick();
    q.form->RadioGroup2->setItemIndex(0);
    playRunWithOneHint();
    QVERIFY(waitForRecords());
    QCOMPARE(view().nameChooser->currentText(), u"はなこ"_s);
    QCOMPARE(view().kindChooser->currentText(), u"読む・１分きざみ"_s);
    QCOMPARE(view().lines[0]->points(),
             (QList<QPointF>{QPointF(at(QuizFixture::fixedNow()), 50), QPointF(at(later), 50)}));
    QCOMPARE(tableColumn(1), (QStringList{u"9:15"_s, u"14:05"_s}));
    QCOMPARE(choices(view().kindChooser),
             (QStringList{u"すべて"_s, u"読む・正時"_s, u"読む・１分きざみ"_s}));
    view().kindChooser->setCurrentText(u"読む・正時"_s);
    QCOMPARE(view().lines[0]->count(), 1);
}

void TestRecordsTab::damagedRowsAreCountedOnTheTab() {
    {
        QFile f(u"Tlog.csv"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(runRecordsPreamble() + "junk\r\n" + kYesterday + "2024-07-02,10:00,x,読む");
    }
    QVERIFY(showRecords());
    QCOMPARE(view().unreadable->text(), u"読めない行: 2"_s);
    QCOMPARE(tableColumn(2), QStringList{u"たろう"_s});
}

void TestRecordsTab::nameFieldTakesNoLineBreak() {
    QLineEdit *name = q.form->NameEdit;
    name->setText(u"はな"_s);
    name->setCursorPosition(2);
    name->insert(u"\r\nこ\u2028"_s);
    QCOMPARE(name->text(), u"はなこ"_s);
    QCOMPARE(name->cursorPosition(), 3);
}

void TestRecordsTab::nameIsKeptToTheNextStart() {
    q.form->NameEdit->setText(u"ゆい"_s);
    QVERIFY(q.form->close());
    q.form.reset();
    q.openQuiz();
    QCOMPARE(q.form->NameEdit->text(), u"ゆい"_s);
}

void TestRecordsTab::workbookIsMadeFromTheTab() {
    // The teacher's button makes Tlog.xlsx beside Tlog.csv, with every run of
    // the file, the newest one just played among them.
    QFile csv(u"Tlog.csv"_s);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(runRecordsPreamble() + kYesterday);
    csv.close();
    q.form->NameEdit->setText(u"はなこ"_s);
    playRunWithOneHint();
    chooseRecordsTab();
    auto *button = q.form->findChild<QPushButton *>(u"workbookButton"_s);
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), WorkbookMaker::caption());
    auto *maker = q.form->findChild<WorkbookMaker *>();
    QVERIFY(maker);
    QSignalSpy made(maker, &WorkbookMaker::made);
    const std::shared_ptr<QString> message = acceptNextMessage();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isEnabled());
    QVERIFY(made.wait(20'000));
    QVERIFY(button->isEnabled());
    QVERIFY2(message->startsWith(u"Tlog.xlsx を つくりました。"_s), qPrintable(*message));

    QProcess reader;
    reader.start(u"/usr/bin/python3"_s,
                 {u"-c"_s,
                  u"import openpyxl,sys\n"
                  "s=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                  "print('|'.join(str(r[2]) for r in s.iter_rows(values_only=True)))"_s,
                  u"Tlog.xlsx"_s});
    QVERIFY(reader.waitForFinished(60'000));
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput().trimmed()),
             u"なまえ|たろう|はなこ"_s);
}

// The names in a run as a teacher changes them on the 問題 tab. Issue 18.
void TestRecordsTab::finishedNameChangeLogsTheRunUnderTheNameBefore() {
    QLineEdit *name = q.form->NameEdit;
    name->setText(u"hana"_s);
    q.newProblem();
    q.answerRight();
    q.timer().tick(); // the second problem
    QVERIFY(q.runHands() > 0);

    // Typed letter by letter: no child of every name on the way.
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, u"yui"_s);
    QCOMPARE(fileBytes(u"Tlog.csv"_s), QByteArray("<none>"));
    // Blanks around it make no other child.
    QTest::keyClick(name, Qt::Key_Space);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  １分ごと\u3000正答1/2   50点\r\n\r\n"));
    const QByteArray header = runRecordsPreamble();
    QCOMPARE(fileBytes(u"Tlog.csv"_s),
             header + "2024-07-03,14:05:00,hana,読む,１分きざみ,2,1,50,0,0,0,0\r\n");
    // The new child starts a run of its own.
    QVERIFY(q.form->Button16->isVisible());
    QCOMPARE(q.probe().quizSession().problemsSet(), 0);
    q.newProblem();
    q.answerRight();
    // The same name again, with blanks: the run goes on.
    name->setText(u" yui "_s);
    QCOMPARE(q.probe().quizSession().problemsSet(), 1);
    // Losing the keyboard finishes a name as Enter does.
    name->setFocus();
    QTest::keyClicks(name, u"ko"_s);
    q.form->Edit1->setFocus();
    QCOMPARE(fileBytes(u"Tlog.csv"_s),
             header + "2024-07-03,14:05:00,hana,読む,１分きざみ,2,1,50,0,0,0,0\r\n" +
                 "2024-07-03,14:05:00,yui,読む,１分きざみ,1,1,100,0,0,0,0\r\n");
    QVERIFY(q.logBytes().endsWith("正答1/1   100点\r\n\r\n"));
}

void TestRecordsTab::nameFieldTakesAtMostItsLength() {
    QLineEdit *name = q.form->NameEdit;
    name->setFocus();
    QTest::keyClicks(name, u"abcdefghijklmnopqrstuvwxy"_s);
    QTest::keyClick(name, Qt::Key_Return);
    q.newProblem();
    q.form->RadioGroup3->setItemIndex(0);
    QCOMPARE(fileBytes(u"Tlog.csv"_s),
             runRecordsPreamble() +
                 "2024-07-03,14:05:00,abcdefghijklmnopqrst,読む,１分きざみ,1,0,0,0,0,0,0\r\n");
}

void TestRecordsTab::everyProblemIsKeptInItsOwnFile() {
    q.form->NameEdit->setText(u"はなこ"_s);
    q.form->Edit1->setText("3");
    q.newProblem();
    q.setHands(3, 45);
    q.answerWrong();
    q.timer().tick(); // "ちがいます" and the hint
    q.timer().tick(); // "もう一度"
    // Answered 37 seconds after the problem was set.
    q.probe().quizSession().setClock([] { return QuizFixture::fixedNow().addSecs(37); });
    q.answerRight();
    q.timer().tick(); // the next problem
    QVERIFY(q.runHands() > 0);
    FormProbe p = q.probe();
    const QString asked = u"%1:%2"_s.arg(p.ji()).arg(p.fun(), 2, 10, QChar(u'0'));
    q.answerRight();
    q.timer().tick(); // the third problem, cut short by the run's end
    QVERIFY(q.runHands() > 0);
    q.form->RadioGroup3->setItemIndex(0);
    QCOMPARE(fileBytes(u"Tlog-problems.csv"_s),
             QByteArray("\xEF\xBB\xBF"
                        "日付,時刻,なまえ,問題の種類,出題のしかた,問題の時刻,答え,はじめで正解,秒,"
                        "ヒント\r\n"
                        "2024-07-03,14:05:37,はなこ,読む,１分きざみ,3:45,4:45 / 3:45,0,37,まだ\r\n"
                        "2024-07-03,14:05:37,はなこ,読む,１分きざみ,") +
                 asked.toUtf8() + ',' + asked.toUtf8() + ",1,0,\r\n");
}

void TestRecordsTab::hintsAreCountedByTheirKind() {
    // The hands read the wrong way round: the third of the hint columns.
    q.newProblem();
    q.setHands(2, 50);
    q.press(u"10時12分"_s);
    q.timer().tick(); // "ちがいます" and the hint
    q.timer().tick();
    q.answerRight();
    q.form->RadioGroup3->setItemIndex(0);
    QCOMPARE(fileBytes(u"Tlog.csv"_s),
             runRecordsPreamble() + "2024-07-03,14:05:00,,読む,１分きざみ,1,0,0,0,0,1,0\r\n");
}

void TestRecordsTab::runCutShortByATaskChangeKeepsItsTask() {
    q.newProblem();
    q.form->RadioGroup5->setItemIndex(1);
    QCOMPARE(fileBytes(u"Tlog.csv"_s),
             runRecordsPreamble() + "2024-07-03,14:05:00,,読む,１分きざみ,1,0,0,0,0,0,0\r\n");
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  １分ごと\u3000正答0/1   0点\r\n\r\n"));
}

void TestRecordsTab::tabShowsTheTimesMissedMost() {
    QVERIFY(showRecords());
    MissedTimesView *missed = view().missedTimes;
    QCOMPARE(missed->heading->text(), u"まちがえやすい時刻"_s);
    QCOMPARE(missed->note->text(), u"まだ 問題の記録が ありません"_s);
    q.form->PageControl1->setCurrentWidget(q.form->TabSheet1);
    {
        QFile f(u"Tlog.csv"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(runRecordsPreamble() + kYesterday +
                "2024-07-02,11:00:00,はなこ,読む,１分きざみ,4,1,25,0,0,0,0\r\n");
        QFile g(u"Tlog-problems.csv"_s);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(problemRecordsPreamble() +
                "2024-07-02,10:00:00,たろう,読む,１分きざみ,3:00,4:00 / 3:00,0,5,\r\n"
                "2024-07-02,11:00:00,はなこ,読む,１分きざみ,3:00,3:00,1,5,\r\n"
                "2024-07-02,11:00:10,はなこ,読む,１分きざみ,11:27,11:28 / 11:27,0,5,\r\n"
                "2024-07-02,11:00:20,はなこ,読む,正時,3:00,4:00 / 3:00,0,5,\r\n");
    }
    QVERIFY(showRecords());
    view().nameChooser->setCurrentText(u"はなこ"_s);
    QCOMPARE(view().kindChooser->currentText(), u"読む・１分きざみ"_s);
    QStringList rows;
    for (int r = 0; r < missed->table->rowCount(); ++r)
        rows += missed->table->item(r, 0)->text() + u' ' + missed->table->item(r, 1)->text() +
                u' ' + missed->table->item(r, 2)->text();
    QCOMPARE(rows, (QStringList{u"1分きざみ（3:27 など） 1 / 1 問 100%"_s,
                                u"12時のまわり（11時・12時） 1 / 1 問 100%"_s,
                                u"ちょうど（3:00 など） 0 / 1 問 0%"_s}));
    QVERIFY(missed->note->isHidden());
    // Everybody: たろう's miss on the hour counts too.
    view().nameChooser->setCurrentText(u"みんな"_s);
    QCOMPARE(missed->table->item(2, 1)->text(), u"1 / 2 問"_s);
}

// The chart is only looked at: presses on it, chords and a press beside it
// while another button holds it leave the tab as it was, and the keyboard
// stays with the control that has it.
void TestRecordsTab::pressesOnTheChart() {
    {
        QFile f(u"Tlog.csv"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(runRecordsPreamble() + kYesterday);
    }
    QVERIFY(showRecords());
    view().nameChooser->setFocus();
    // Through the window system, which hands each to the widget under it or
    // to the one a held button grabbed.
    QWindow *window = q.form->windowHandle();
    const QPoint mid = view().chartView->mapTo(q.form.get(), view().chartView->rect().center());
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(window, b, {}, mid);
        QTest::mouseRelease(window, b, {}, mid);
        QTest::mouseDClick(window, b, {}, mid);
    }
    const QPoint beside = view().chartView->mapTo(q.form.get(), QPoint(10, -20));
    QTest::mousePress(window, Qt::RightButton, {}, mid);
    QTest::mousePress(window, Qt::LeftButton, {}, beside);
    QTest::mouseRelease(window, Qt::LeftButton, {}, beside);
    QTest::mouseRelease(window, Qt::RightButton, {}, mid);
    QVERIFY(view().sheet->isVisible());
    QCOMPARE(view().lines[0]->points().size(), 1);
    QCOMPARE(QApplication::focusWidget(), view().nameChooser);
}

void TestRecordsTab::classFolderShowsEveryComputer() {
    // Two classroom computers on one class folder: each clock writes in its
    // own subfolder, and the tab and the workbook read both, in time order.
    QVERIFY(QDir().mkpath(u"1-2/pc-a"_s));
    QVERIFY(QDir().mkpath(u"1-2/pc-b"_s));
    QFile other(u"1-2/pc-a/Tlog.csv"_s);
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write(runRecordsPreamble() + kYesterday);
    other.close();
    setClassFolder(u"1-2"_s);
    setDataFolder(u"1-2/pc-b"_s);
    q.form->NameEdit->setText(u"はなこ"_s);
    playRunWithOneHint();
    QCOMPARE(fileBytes(u"1-2/pc-a/Tlog.csv"_s), runRecordsPreamble() + kYesterday);
    QVERIFY(fileBytes(u"1-2/pc-b/Tlog.csv"_s).contains(u"はなこ"_s.toUtf8()));
    QVERIFY(!QFile::exists(u"Tlog.csv"_s));

    QVERIFY(showRecords());
    QStringList names;
    for (int i = 0; i < view().nameChooser->count(); ++i)
        names += view().nameChooser->itemText(i);
    QVERIFY2(names.contains(u"たろう"_s) && names.contains(u"はなこ"_s),
             qPrintable(names.join(u',')));

    auto *maker = q.form->findChild<WorkbookMaker *>();
    QVERIFY(maker);
    QSignalSpy made(maker, &WorkbookMaker::made);
    const std::shared_ptr<QString> message = acceptNextMessage();
    maker->make();
    QVERIFY(made.wait(20'000));
    QVERIFY2(message->contains(QDir(u"1-2"_s).absoluteFilePath(u"Tlog.xlsx"_s)),
             qPrintable(*message));
    QProcess reader;
    reader.start(u"/usr/bin/python3"_s,
                 {u"-c"_s,
                  u"import openpyxl,sys\n"
                  "s=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                  "print('|'.join(str(r[2]) for r in s.iter_rows(values_only=True)))"_s,
                  u"1-2/Tlog.xlsx"_s});
    QVERIFY(reader.waitForFinished(60'000));
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput().trimmed()),
             u"なまえ|たろう|はなこ"_s);
}

// The file is read off the window's thread: the tab is there at once with a
// word that it is reading, and the runs come in while the window goes on.
// Regression for issue 18, where 20,000 rows held the window for a second.
void TestRecordsTab::tabFillsWhileTheFileIsRead() {
    QByteArray rows;
    for (int i = 0; i < 20'000; ++i)
        rows += row("2024-07-0" + QByteArray::number(1 + i % 9), "10:00:00",
                    "n" + QByteArray::number(i % 25));
    writeRecords(rows);
    chooseRecordsTab();
    QVERIFY(view().sheet->isVisible());
    QVERIFY(view().isReading());
    QVERIFY(view().notice->isVisible());
    QCOMPARE(view().notice->text(), u"きろくを よんでいます…"_s);
    // The window answers while the file is read.
    q.form->PageControl1->setCurrentWidget(q.form->TabSheet1);
    QVERIFY(!view().sheet->isVisible());
    chooseRecordsTab();
    QVERIFY(waitForRecords());
    QVERIFY(!view().notice->isVisible());
    QCOMPARE(view().nameChooser->count(), 26);
    qsizetype points = 0;
    for (QLineSeries *s : view().lines)
        points += s->count();
    QCOMPARE(points, 20'000);
    QCOMPARE(view().table->rowCount(), RecordsView::kTableRows);
}

// A close (or a logout's SIGTERM, which closes the same way) while a long
// file is read ends the reading; the settings are written as at any close.
void TestRecordsTab::closingWhileTheFileIsRead() {
    QByteArray rows;
    for (int i = 0; i < 200'000; ++i)
        rows += row("2024-07-03", "10:00:00", "n" + QByteArray::number(i % 25));
    writeRecords(rows);
    q.form->NameEdit->setText(u"ゆい"_s);
    chooseRecordsTab();
    QVERIFY(view().isReading());
    QVERIFY(q.form->close());
    q.form.reset();
    QVERIFY(fileBytes(u"qelvo.ini"_s).contains("ゆい"));
}

// Above the most that is read, the file is read from its end: the newest runs
// show, with a word that older ones are left out, and the line cut in two is
// no damaged row.
void TestRecordsTab::longFileShowsItsNewestRuns() {
    const QByteArray filler(static_cast<qsizetype>(kMaxRunRecordsBytes), 'x');
    writeRecords(row("2024-07-01", "09:00:00", "old") + row("2024-07-01", "09:30:00", filler) +
                 row("2024-07-02", "09:00:00", "new"));
    QVERIFY(showRecords());
    QCOMPARE(tableColumn(2), QStringList{u"new"_s});
    QCOMPARE(view().notice->text(), u"古い記録は ひょうじしていません"_s);
    QVERIFY(view().notice->isVisible());
    QCOMPARE(view().unreadable->text(), QString());
}

void TestRecordsTab::namesInJapaneseOrder() {
    QByteArray rows;
    for (const char *name :
         {"さくら", "佐藤", "", "いずみ", "かな", "ユウキ", "アキラ", "がく", "ゆい", "Ken"})
        rows += row("2024-07-03", "10:00:00", name);
    writeRecords(rows);
    QVERIFY(showRecords());
    // Kana in あいうえお order, hiragana and katakana together and a voiced
    // kana with its plain one; Latin letters before the kana, kanji after
    // them; the runs without a name last.
    QCOMPARE(choices(view().nameChooser),
             (QStringList{u"みんな"_s, u"Ken"_s, u"アキラ"_s, u"いずみ"_s, u"がく"_s, u"かな"_s,
                          u"さくら"_s, u"ゆい"_s, u"ユウキ"_s, u"佐藤"_s, u"（なまえなし）"_s}));
    QCOMPARE(lineNames().mid(1, 4), (QStringList{u"アキラ"_s, u"いずみ"_s, u"がく"_s, u"かな"_s}));
}

void TestRecordsTab::kindsInTheQuizOrderWithAll() {
    writeRecords(row("2024-07-01", "10:00:00", "a", "合わせる,") +
                 row("2024-07-02", "10:00:00", "a", "読む,１分きざみ") +
                 row("2024-07-03", "10:00:00", "a", "合わせる,正時") +
                 row("2024-07-04", "10:00:00", "a", "読む,正時") +
                 row("2024-07-05", "10:00:00", "b", "読む,５分きざみ"));
    QVERIFY(showRecords());
    QCOMPARE(choices(view().kindChooser),
             (QStringList{u"すべて"_s, u"読む・正時"_s, u"読む・５分きざみ"_s,
                          u"読む・１分きざみ"_s, u"合わせる・正時"_s, u"合わせる"_s}));
    // The kind of the last run is chosen first.
    QCOMPARE(view().kindChooser->currentText(), u"読む・５分きざみ"_s);
    view().kindChooser->setCurrentText(u"すべて"_s);
    QCOMPARE(view().table->rowCount(), 5);
    view().nameChooser->setCurrentText(u"b"_s);
    QCOMPARE(choices(view().kindChooser), (QStringList{u"すべて"_s, u"読む・５分きざみ"_s}));
    // "すべて" stays chosen for the other child.
    QCOMPARE(view().kindChooser->currentText(), u"すべて"_s);
    QCOMPARE(tableColumn(2), QStringList{u"b"_s});
}

void TestRecordsTab::everybodyHasALineEachAndTheAverage() {
    writeRecords(row("2024-07-01", "10:00:00", "まり", "読む,正時", "4,4,100") +
                 row("2024-07-01", "11:00:00", "けん", "読む,正時", "4,2,50") +
                 row("2024-07-02", "10:00:00", "まり", "読む,正時", "4,3,75") +
                 row("2024-07-02", "10:30:00", "まり", "読む,正時", "4,1,25") +
                 row("2024-07-02", "11:00:00", "けん", "読む,正時", "4,0,0"));
    QVERIFY(showRecords());
    QCOMPARE(lineNames(), (QStringList{u"けん"_s, u"まり"_s}));
    QCOMPARE(view().lines[0]->points(),
             (QList<QPointF>{QPointF(at(QDateTime(QDate(2024, 7, 1), QTime(11, 0))), 50),
                             QPointF(at(QDateTime(QDate(2024, 7, 2), QTime(11, 0))), 0)}));
    QCOMPARE(view().lines[1]->count(), 3);
    QVERIFY(view().average);
    QCOMPARE(view().average->name(), u"クラスの へいきん"_s);
    // Each day's runs of everybody: (100 + 50) / 2, (75 + 25 + 0) / 3.
    const QList<QPointF> days = view().average->points();
    QCOMPARE(days.size(), 2);
    QCOMPARE(days[0], QPointF(at(QDateTime(QDate(2024, 7, 1), QTime(12, 0))), 75));
    QCOMPARE(days[1].x(), at(QDateTime(QDate(2024, 7, 2), QTime(12, 0))));
    QCOMPARE(days[1].y(), 100.0 / 3);
    QVERIFY(view().chart->legend()->isVisible());
    // Each child's line and its mark in the legend in a colour of its own,
    // the average's black apart from them; each is there in the picture.
    const QImage chart = shownChart();
    QList<QColor> colours;
    for (QLineSeries *s : {view().lines[0], view().lines[1], view().average}) {
        const QColor c = s->pen().color();
        QVERIFY2(!colours.contains(c), qPrintable(s->name()));
        colours.append(c);
        const QList<QLegendMarker *> marks = view().chart->legend()->markers(s);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks[0]->brush().color(), c);
        const QPointF dot = view().chart->mapToPosition(s->points().constFirst(), s);
        const QPoint at = view().chartView->mapFromScene(dot);
        QCOMPARE(chart.pixelColor(at), c);
    }
    QCOMPARE(colours[2], QColor(Qt::black));

    view().nameChooser->setCurrentText(u"まり"_s);
    QCOMPARE(lineNames(), QStringList{u"まり"_s});
    QVERIFY(!view().average);
    QVERIFY(!view().chart->legend()->isVisible());
}

void TestRecordsTab::noRunsSaySo_data() {
    QTest::addColumn<QByteArray>("file"); // "<none>": no file at all
    QTest::newRow("no file yet") << QByteArray("<none>");
    QTest::newRow("the header alone") << runRecordsPreamble();
    QTest::newRow("only damaged rows") << QByteArray(runRecordsPreamble() + "junk\r\n");
}

void TestRecordsTab::noRunsSaySo() {
    QFETCH(QByteArray, file);
    if (file != "<none>") {
        QFile f(u"Tlog.csv"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    QVERIFY(showRecords());
    QVERIFY(view().noRecords->isVisible());
    QCOMPARE(view().noRecords->text(), u"まだ きろくが ありません"_s);
    QVERIFY(view().lines.isEmpty());
    QCOMPARE(view().table->rowCount(), 0);

    // A run of this child and kind takes the word away.
    q.form->NameEdit->setText(u"はなこ"_s);
    playRunWithOneHint();
    QVERIFY(waitForRecords());
    QVERIFY(!view().noRecords->isVisible());
    QCOMPARE(view().table->rowCount(), 1);
}

void TestRecordsTab::datesCarryTheYearWhenRunsCrossOne_data() {
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("dates"); // newest first
    QTest::addColumn<QString>("axis");

    QTest::newRow("runs within one year: month and day")
        << QByteArray(row("2024-03-05", "10:00:00", "a") + row("2024-12-20", "10:00:00", "a"))
        << QStringList{u"12/20"_s, u"3/5"_s} << u"M/d"_s;
    QTest::newRow("runs over New Year: the year too")
        << QByteArray(row("2024-12-20", "10:00:00", "a") + row("2025-01-08", "10:00:00", "a"))
        << QStringList{u"2025/1/8"_s, u"2024/12/20"_s} << u"yyyy/M/d"_s;
}

void TestRecordsTab::datesCarryTheYearWhenRunsCrossOne() {
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, dates);
    QFETCH(QString, axis);
    writeRecords(rows);
    QVERIFY(showRecords());
    QCOMPARE(tableColumn(0), dates);
    const auto *timeAxis =
        qobject_cast<QDateTimeAxis *>(view().chart->axes(Qt::Horizontal).value(0));
    QVERIFY(timeAxis);
    QCOMPARE(timeAxis->format(), axis);
}

void TestRecordsTab::tableIsInTimeOrderWithHintsByKind() {
    // Out of time order, as a clock set back leaves them; two runs of one
    // second, the later row written later.
    writeRecords(row("2024-07-03", "09:00:00", "a", "読む,正時", "4,2,50", "1,0,0,0") +
                 row("2024-07-01", "14:00:00", "a", "読む,正時", "4,2,50", "0,2,0,0") +
                 row("2024-07-03", "09:00:00", "b", "読む,正時", "4,2,50", "0,0,3,0") +
                 row("2024-07-02", "08:05:00", "a", "読む,正時", "4,2,50", "0,0,0,4"));
    QVERIFY(showRecords());
    QCOMPARE(tableColumn(0), (QStringList{u"7/3"_s, u"7/3"_s, u"7/2"_s, u"7/1"_s}));
    QCOMPARE(tableColumn(1), (QStringList{u"9:00"_s, u"9:00"_s, u"8:05"_s, u"14:00"_s}));
    QCOMPARE(tableColumn(2), (QStringList{u"b"_s, u"a"_s, u"a"_s, u"a"_s}));
    // The hints by kind: まだ, 数字, 反対, あいだ.
    const int h = RecordsView::kHintColumn;
    QCOMPARE(tableColumn(h), (QStringList{u"0"_s, u"1"_s, u"0"_s, u"0"_s}));
    QCOMPARE(tableColumn(h + 1), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"2"_s}));
    QCOMPARE(tableColumn(h + 2), (QStringList{u"3"_s, u"0"_s, u"0"_s, u"0"_s}));
    QCOMPARE(tableColumn(h + 3), (QStringList{u"0"_s, u"0"_s, u"4"_s, u"0"_s}));
    QCOMPARE(view().table->horizontalHeaderItem(h + 2)->text(), u"ヒント\n反対"_s);
}

// On every screen the whole table is in view beside the chart, and the text
// is as large against the screen as the quiz panel's: 16 points on a screen
// 1080 high (and on a smaller one), twice that on one 2160 high.
void TestRecordsTab::everyColumnShowsAndTextFollowsTheScreen() {
    writeRecords(row("2024-07-03", "10:00:00", "わたなべ さくらこ", "合わせる,１分きざみ",
                     "100,100,100", "10,10,10,10") +
                 row("2024-07-04", "10:00:00", "b"));
    QVERIFY(showRecords());
    view().kindChooser->setCurrentText(u"すべて"_s);
    QCoreApplication::processEvents();
    QTableWidget *table = view().table;
    QCOMPARE(table->rowCount(), 2);
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    QCOMPARE(table->font().pixelSize(), screenHeight >= 2160 ? 43 : 21);
    QVERIFY(table->rowHeight(0) > table->fontMetrics().height());
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    const int last = RecordsView::kColumns - 1;
    QVERIFY2(table->columnViewportPosition(last) + table->columnWidth(last) <=
                 table->viewport()->width(),
             qPrintable(u"columns end at %1 of %2"_s
                            .arg(table->columnViewportPosition(last) + table->columnWidth(last))
                            .arg(table->viewport()->width())));
    // Each column is wide enough for what it holds, the name cut at most.
    for (int c = 0; c < RecordsView::kColumns; ++c) {
        if (c == 2)
            continue;
        const int needed = table->fontMetrics().horizontalAdvance(table->item(0, c)->text());
        QVERIFY2(table->columnWidth(c) >= needed, qPrintable(u"column %1"_s.arg(c)));
    }
    const QRect sheet = view().sheet->rect();
    QVERIFY(view().sheet->geometry().right() < q.form->width());
    QVERIFY(table->geometry().right() <= sheet.right());
    // The chart keeps the larger part of the sheet.
    QVERIFY2(view().chartView->width() >= sheet.width() / 3,
             qPrintable(u"chart %1 of %2"_s.arg(view().chartView->width()).arg(sheet.width())));
}

// What the chart shows is what the chart's series would show by themselves:
// every line and dot, in the same places, stacked in the same order. Lines
// narrower than three pixels are drawn to the same pixels; wider ones (3840 x
// 2160) differ only along their edges. A chart changed or resized is drawn
// again, not laid over from the picture kept before.
void TestRecordsTab::chartLooksAsItsSeriesWouldDrawIt() {
    QByteArray rows;
    // Five children over twelve days, twice a day, scores from 0 to 100 that
    // jump, so that lines cross, run along the plot's edges and end there.
    for (int i = 0; i < 120; ++i) {
        const int sei = (i * 7) % 11;
        rows += row("2024-07-" + QByteArray::number(10 + i / 10), i % 2 ? "14:00:00" : "09:30:00",
                    "c" + QByteArray::number(i % 5), "読む,正時",
                    "10," + QByteArray::number(sei) + ',' + QByteArray::number(sei * 10));
    }
    // One child with more runs than the dots are drawn for.
    for (int i = 0; i < 450; ++i) {
        const int sei = (i * 3) % 11;
        rows += row("2024-08-" + QByteArray::number(10 + i / 30), "10:00:00", "many", "読む,正時",
                    "10," + QByteArray::number(sei) + ',' + QByteArray::number(sei * 10));
    }
    writeRecords(rows);
    QVERIFY(showRecords());
    // Lines of three pixels and more, drawn without antialiasing, differ from
    // antialiased ones along their edges: by up to a third of the contrast
    // over a pixel's neighbours, where a line or a dot missing differs by
    // three quarters and more. Antialiased lines laid over from the kept
    // picture, with their dots a sixteenth of a pixel from their places at
    // most, differ along the dots' edges and by the rounding of one more
    // blend: a tenth of the contrast at most; a line or a dot missing, by
    // most of it.
    const bool wideLines = QGuiApplication::primaryScreen()->geometry().height() >= 2160;
    const int radius = wideLines ? 2 : 0;
    const int most = wideLines ? 128 : 48;
    const auto sameChart = [&](const char *what) {
        const QImage shown = shownChart();
        const QImage series = chartDrawnBySeries();
        QCOMPARE(shown.size(), series.size());
        const int worst = largestDifference(shown, series, radius);
        QVERIFY2(worst <= most, qPrintable(u"%1: %2"_s.arg(QLatin1StringView(what)).arg(worst)));
    };
    QCOMPARE(view().lines.size(), 6);
    QVERIFY(view().average);
    sameChart("everybody, with the average");
    view().nameChooser->setCurrentText(u"c3"_s);
    sameChart("one child");
    view().nameChooser->setCurrentText(u"many"_s);
    QVERIFY(view().lines[0]->count() > 400);
    sameChart("a child without dots");
    // A narrower sheet: the plot area moves and shrinks.
    view().show(view().sheet->geometry().adjusted(0, 0, -view().sheet->width() / 4, -40));
    sameChart("a narrower sheet");
}

QTEST_MAIN(TestRecordsTab)
#include "tst_records_tab.moc"
