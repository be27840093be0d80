// SPDX-License-Identifier: GPL-3.0-or-later
// Quiz runs written to the results log: by leaving the mode, by closing the
// window, and when the file cannot be written.
#include "modal.h"
#include "quiz_fixture.h"

#include <QCheckBox>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// The system's words on the failure reach standard error with the log's full
// path; `QTest` fails the test when none comes.
void expectLogErrorOnStandardError() {
    // The expected text carries the log's path in native separators, taken from the current
    // directory, so the test must run with that directory set to the folder the log is written in.
    const QString path = QDir::toNativeSeparators(QDir::current().filePath(u"Tlog.txt"_s));
    // The path is escaped because a separator or dot in it would otherwise act as a pattern sign,
    // and some non-blank text must follow the colon. The call only registers an expectation, so it
    // has to come before the step that makes the write fail.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(u"^"_s + QRegularExpression::escape(path) + u": \\S"_s));
}

} // namespace

// Drives the quiz window through its own controls and compares the log's bytes with whole records,
// so a change in wording, spacing or line ends shows up here as well as a lost or doubled record.
class TestResultsLog : public QObject {
    Q_OBJECT
private slots:
    // QTest runs init and cleanup around each data row too, not only around each test function, so
    // a row begins with a freshly started fixture.
    void init() { q.start(); }
    void cleanup() { q.stop(); }

    void leavingTheModeLogsTheRunSoFar_data();
    void leavingTheModeLogsTheRunSoFar();
    void typeIsTakenAtTheMomentOfWriting();
    void laterRecordsFollowTheFirst();
    void closingMidRunLogsTheRunAndWritesTheSettings();
    void closingWithoutProblemsWritesNoRecord();
    void unwritableLogIsReportedAndKept();
    void unwritableLogAtTheRunsEnd();
    void keptRecordIsWrittenAtClose();
    void unwritableLogAtCloseShowsTheRecords_data();
    void unwritableLogAtCloseShowsTheRecords();
    void openCountRunIsOneRecord_data();
    void openCountRunIsOneRecord();

private:
    QuizFixture q;

    // Sets `problems` problems of a counted run and answers the first `right`
    // of them right; the last one set is left open.
    void playCountedRun(int problems, int right) {
        // The count of 10 is larger than the number of problems any caller asks for, so the run is
        // still open when this returns. The loop answers one problem fewer than it sets: with
        // problems 3 and right 3, two are answered right and the third stays open, which is logged
        // as 2/3.
        q.form->Edit1->setText("10");
        q.newProblem();
        for (int i = 1; i < problems; ++i) {
            if (i <= right) {
                q.answerRight();
            } else {
                // Two ticks pass after a wrong answer before the same problem is answered again.
                // The right answer then only moves the run on; the problem still does not count
                // among the right ones.
                q.answerWrong();
                q.timer().tick();
                q.timer().tick();
                q.answerRight();
            }
            // This tick ends the showing of the right answer and brings the next problem, whose
            // hands must be on show before the next turn answers it.
            q.timer().tick();
            QVERIFY(q.runHands() > 0);
        }
    }
};

// The mode column is the index that the mode group is moved to in order to leave the quiz, and
// record is the complete content expected in the log.
void TestResultsLog::leavingTheModeLogsTheRunSoFar_data() {
    QTest::addColumn<int>("problems");
    QTest::addColumn<int>("right");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("record");
    const QLocale ja(QLocale::Japanese, QLocale::Japan);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Three right of four set gives 3 * 100 / 4 = 75; the unanswered fourth problem counts as set.
    QTest::newRow("four set, three right, the fourth unanswered")
        << 4 << 3 << ja << 0
        << QByteArray("7月3日 14:05記録  １分ごと\u3000正答3/4   75点\r\n\r\n");
    // Only the time follows the locale: 14:05 becomes 2:05 PM while the date and the words stay
    // Japanese.
    QTest::newRow("one problem unanswered, 12-hour locale")
        << 1 << 0 << us << 1
        << QByteArray("7月3日 2:05 PM記録  １分ごと\u3000正答0/1   0点\r\n\r\n");
}

void TestResultsLog::leavingTheModeLogsTheRunSoFar() {
    QFETCH(int, problems);
    QFETCH(int, right);
    QFETCH(QLocale, locale);
    QFETCH(int, mode);
    QFETCH(QByteArray, record);
    FormProbe p = q.probe();
    // The locale has to be in place before the record is written, because the time in it is
    // formatted by that locale.
    p.quizSession().setLocale(locale);
    playCountedRun(problems, right);
    QCOMPARE(p.quizSession().problemsSet(), problems);
    // Nothing may reach the file while the run is open; the record comes only with the change of
    // mode below.
    QCOMPARE(q.logBytes(), QByteArray("<no log>"));

    q.form->RadioGroup3->setItemIndex(mode);
    QCOMPARE(q.logBytes(), record);
    QCOMPARE(p.quizSession().problemsSet(), 0);
    QCOMPARE(p.quizSession().rightAtFirstTry(), 0);
    // Another change of mode has nothing left to log.
    q.form->RadioGroup3->setItemIndex(1 - mode);
    // Going to 1 - mode turns 0 into 1 and 1 into 0, so the index really changes in both data rows
    // and the unchanged log means something.
    QCOMPARE(q.logBytes(), record);
}

// The run is played with type 2, which is logged elsewhere as １分ごと, and the type is switched to 0
// before the mode is left. The record says 正時, so the type is read when the record is made and not
// when the run starts.
void TestResultsLog::typeIsTakenAtTheMomentOfWriting() {
    q.form->RadioGroup2->setItemIndex(2);
    playCountedRun(2, 1);
    q.form->RadioGroup2->setItemIndex(0);
    q.form->RadioGroup3->setItemIndex(0);
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  正時\u3000正答1/2   50点\r\n\r\n"));
}

void TestResultsLog::laterRecordsFollowTheFirst() {
    FormProbe p = q.probe();
    playCountedRun(1, 0);
    q.form->RadioGroup3->setItemIndex(0);
    // The clock is replaced only after the first record is written, so the two records carry
    // different dates and show that the second is added behind the first.
    p.quizSession().setClock([] { return QDateTime(QDate(2024, 12, 24), QTime(9, 30)); });
    q.form->RadioGroup2->setItemIndex(1);
    // Index 2 goes back to the quiz mode, without which no second run could be played.
    q.form->RadioGroup3->setItemIndex(2);
    playCountedRun(3, 3);
    q.form->RadioGroup3->setItemIndex(1);
    // The second run has two right of three set, and 200 / 3 is cut down to 66, not rounded to 67.
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  １分ごと\u3000正答0/1   0点\r\n\r\n"
                                      "12月24日 9:30記録  ５分刻み\u3000正答2/3   66点\r\n\r\n"));
}

void TestResultsLog::closingMidRunLogsTheRunAndWritesTheSettings() {
    // Asking for two right answers of two problems still leaves the second one open, hence 1/2 in
    // the record.
    playCountedRun(2, 2);
    q.form->close();
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  １分ごと\u3000正答1/2   50点\r\n\r\n"));
    QVERIFY(QFile::exists(q.dir->filePath("qelvo.ini")));
}

void TestResultsLog::closingWithoutProblemsWritesNoRecord() {
    q.form->close();
    // With no problem set, closing must not even create an empty log file.
    QCOMPARE(q.logBytes(), QByteArray("<no log>"));
}

void TestResultsLog::unwritableLogIsReportedAndKept() {
    FormProbe p = q.probe();
    // A folder in the log's place cannot be opened as a file, whoever runs the test.
    QVERIFY(QDir(q.dir->path()).mkdir("Tlog.txt"));
    playCountedRun(1, 0);
    // The message and the warning are both awaited before the mode changes, since the failed write
    // happens inside that change and the message is looked at right after it.
    const auto message = acceptNextMessage();
    expectLogErrorOnStandardError();
    q.form->RadioGroup3->setItemIndex(0);
    QVERIFY(message->contains(u"Tlog.txt"));
    // issue 8: the system's own error text stood in the message.
    QCOMPARE(asciiLettersBesides(*message, u"Tlog.txt"_s), QString());
    // The run has ended all the same, and the quiz goes on.
    QCOMPARE(p.quizSession().problemsSet(), 0);
    QVERIFY(!q.form->Panel5->isVisible());

    // With the folder gone the name is free again, and the next record can be written together
    // with the one held back.
    QVERIFY(QDir(q.dir->path()).rmdir("Tlog.txt"));
    q.form->RadioGroup3->setItemIndex(2);
    playCountedRun(2, 1);
    q.form->RadioGroup3->setItemIndex(0);
    // The refused record stands before the newer one, so the log keeps the order in which the runs
    // were played.
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  １分ごと\u3000正答0/1   0点\r\n\r\n"
                                      "7月3日 14:05記録  １分ごと\u3000正答1/2   50点\r\n\r\n"));
}

void TestResultsLog::unwritableLogAtTheRunsEnd() {
    FormProbe p = q.probe();
    QVERIFY(QDir(q.dir->path()).mkdir("Tlog.txt"));
    // With a count of one, a single answered problem finishes the run by itself, so the write is
    // reached without leaving the mode.
    q.form->Edit1->setText("1");
    q.newProblem();
    q.answerRight();
    q.timer().tick();
    QCOMPARE(q.step(), Phase::RunFinished);
    const auto message = acceptNextMessage();
    expectLogErrorOnStandardError();
    // The tick that reaches RunFinished writes nothing yet; the next one does. The expectations
    // are therefore set up between the two ticks.
    q.timer().tick();
    QVERIFY(message->contains(u"Tlog.txt"));
    QCOMPARE(asciiLettersBesides(*message, u"Tlog.txt"_s), QString());
    // The failed write must not hold up the score: the child still sees 100 points and the counts
    // go back to zero.
    QCOMPARE(q.trail(), u"100点です"_s);
    QCOMPARE(q.step(), Phase::ScoreShown);
    QCOMPARE(p.quizSession().problemsSet(), 0);
    q.timer().tick();
    QVERIFY(q.form->Button16->isVisible());

    // The next run counts afresh and meets its count.
    QVERIFY(QDir(q.dir->path()).rmdir("Tlog.txt"));
    q.newProblem();
    QCOMPARE(q.question(), u"第1問"_s);
    q.answerWrong();
    q.timer().tick();
    q.timer().tick();
    q.answerRight();
    q.timer().tick();
    // The first tick after the right answer finishes the run and this second one shows the score
    // and writes both records, the held 100点 before the new 0点.
    q.timer().tick();
    QCOMPARE(q.trail(), u"0点です"_s);
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  １分ごと\u3000正答1/1   100点\r\n\r\n"
                                      "7月3日 14:05記録  １分ごと\u3000正答0/1   0点\r\n\r\n"));
}

// No new run follows the refused one, so the record that appears after closing can only be the one
// that was held.
void TestResultsLog::keptRecordIsWrittenAtClose() {
    QVERIFY(QDir(q.dir->path()).mkdir("Tlog.txt"));
    playCountedRun(1, 0);
    const auto message = acceptNextMessage();
    expectLogErrorOnStandardError();
    q.form->RadioGroup3->setItemIndex(1);
    // Makes sure the first write was really refused before the folder is taken away; otherwise the
    // record would not have been held at all.
    QVERIFY(!message->isEmpty());
    QVERIFY(QDir(q.dir->path()).rmdir("Tlog.txt"));
    q.form->close();
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  １分ごと\u3000正答0/1   0点\r\n\r\n"));
}

void TestResultsLog::unwritableLogAtCloseShowsTheRecords_data() {
    QTest::addColumn<bool>("heldBefore"); // a record refused when the mode was left
    QTest::addColumn<bool>("runOpen");    // problems set when the window closes
    QTest::addColumn<QStringList>("lines");
    // The texts are the records without their line ends, as they are searched for inside the
    // message.
    const QString held = u"7月3日 14:05記録  １分ごと\u3000正答0/1   0点"_s;
    const QString open = u"7月3日 14:05記録  １分ごと\u3000正答1/2   50点"_s;
    QTest::newRow("run still open at close") << false << true << QStringList{open};
    QTest::newRow("record held from an earlier failure") << true << false << QStringList{held};
    QTest::newRow("held record and open run, in the order played")
        << true << true << QStringList{held, open};
}

void TestResultsLog::unwritableLogAtCloseShowsTheRecords() {
    QFETCH(bool, heldBefore);
    QFETCH(bool, runOpen);
    QFETCH(QStringList, lines);
    QVERIFY(QDir(q.dir->path()).mkdir("Tlog.txt"));
    if (heldBefore) {
        playCountedRun(1, 0);
        const auto refused = acceptNextMessage();
        expectLogErrorOnStandardError();
        q.form->RadioGroup3->setItemIndex(0);
        QVERIFY(!refused->isEmpty());
        // Back to the quiz mode, so that the open run of the third row can be played after the
        // refused one.
        q.form->RadioGroup3->setItemIndex(2);
    }
    if (runOpen)
        playCountedRun(2, 1);

    // One message and one warning are awaited for the close, even when a held record and an open
    // run fail together.
    const auto message = acceptNextMessage();
    expectLogErrorOnStandardError();
    q.form->close();
    QCOMPARE(asciiLettersBesides(*message, u"Tlog.txt"_s), QString());
    // Nothing later can write them: the message carries each record's line,
    // and the window still closes with its settings saved.
    qsizetype at = 0;
    for (const QString &line : std::as_const(lines)) {
        // Each search starts where the line before was found, so lines that are present but in the
        // wrong order fail too.
        at = message->indexOf(line, at);
        QVERIFY2(at >= 0, qPrintable(*message));
    }
    // Counting the word that each record holds once rules out a record shown twice or one that was
    // not expected.
    QCOMPARE(message->count(u"正答"_s), lines.size());
    QVERIFY(!q.form->isVisible());
    QVERIFY(QFile::exists(q.dir->filePath("qelvo.ini")));
}

void TestResultsLog::openCountRunIsOneRecord_data() {
    QTest::addColumn<bool>("byClosing");
    QTest::newRow("written when the mode is left") << false;
    QTest::newRow("written when the window closes") << true;
}

void TestResultsLog::openCountRunIsOneRecord() {
    QFETCH(bool, byClosing);
    // With this box checked the run has no count to meet, and the test asks for each problem
    // itself instead of having the tick bring it.
    q.form->CheckBox4->setChecked(true);
    // Right, wrong then right, and a third left unanswered: one record for all.
    q.newProblem();
    q.answerRight();
    q.timer().tick();
    q.newProblem();
    q.answerWrong();
    q.timer().tick();
    q.timer().tick();
    q.answerRight();
    q.timer().tick();
    q.newProblem();
    QCOMPARE(q.logBytes(), QByteArray("<no log>"));
    if (byClosing)
        q.form->close();
    else
        q.form->RadioGroup3->setItemIndex(0);
    // One right of three set gives 100 / 3, cut down to 33, the same whether the mode is left or
    // the window closes.
    QCOMPARE(q.logBytes(), QByteArray("7月3日 14:05記録  １分ごと\u3000正答1/3   33点\r\n\r\n"));
}

// The tests work on real widgets, so the main function made here has to set up a full application.
QTEST_MAIN(TestResultsLog)
#include "tst_results_log.moc"
