// SPDX-License-Identifier: GPL-3.0-or-later
// 「にがてを くりかえす」 on the 問題 tab: with it on, a run of problems meets the
// times the child at the screen missed more often, never one time twice in a
// row; off, or for a child with nothing missed, the run is the plain draw's,
// problem for problem. The option is kept in its own settings line.
#define QTEST_QPA_MOUSE_HANDLING

#include "quiz_fixture.h"
#include "settings_lines.h"

#include "quiz/problem_records.h"
#include "quiz/quiz_session.h"
#include "quiz/setting_hands.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

ProblemRecord missedProblem(ClockTime asked, const QString &name, QuizTask task) {
    ProblemRecord r;
    r.when = QDateTime(QDate(2024, 7, 2), QTime(9, 30));
    r.name = name;
    r.task = task;
    r.type = 1;
    r.asked = asked;
    r.answers = {{asked.ji % 12 + 1, asked.fun}, asked};
    r.rightAtFirstTry = false;
    r.seconds = 20;
    return r;
}

// A problems file of `count` problems at `asked`, each missed.
QByteArray problemsFile(ClockTime asked, const QString &name, QuizTask task, int count = 30) {
    QByteArray bytes = problemRecordsPreamble();
    for (int i = 0; i < count; ++i)
        bytes += problemRecordRow(missedProblem(asked, name, task));
    return bytes;
}

// The runs' seeds from here on, one a problem: a run where a draw that let
// 3:00 follow itself would do so early.
constexpr std::uint32_t kFirstSeed = 201;

// The targets of the plain draw from `shown`, with the seeds from kFirstSeed
// as the fixture gives them, each problem from the one before.
QList<ClockTime> plainRun(QuizTask task, int type, ClockTime shown, int problems) {
    QList<ClockTime> out;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(problems); ++i) {
        QuizRandom random(kFirstSeed + i);
        const ProblemOffsets o = task == QuizTask::SettingHands
                                     ? settingOffsets(type, shown, random)
                                     : problemOffsets(type, shown.fun, random);
        shown = problemTarget(shown, o);
        out.append(shown);
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(QuizTask)

class TestRepeatMissedWindow : public QObject, QuizFixture {
    Q_OBJECT
private slots:
    void cleanup() { stop(); }

    void optionOnTheQuizTab();
    void runOfProblems_data();
    void runOfProblems();
    void aNameTypedLaterReadsThatChildsRecords();
    void optionIsKeptInItsSettingsLine();
    void olderSettingsFileLeavesItOff();

private:
    static constexpr int kProblems = 24;

    // A window in the quiz mode over a folder holding `records` as the
    // problems file (none when empty), the task, the times and the option
    // chosen, the child named.
    void openOver(const QByteArray &records, QuizTask task, int type, bool on,
                  const QString &name) {
        enterFolder();
        if (!records.isEmpty()) {
            QFile f(QString::fromLatin1(kProblemRecordsName));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(records);
        }
        openQuiz();
        form->Edit1->clear(); // a run with no end: every answer brings the next problem
        form->RadioGroup5->setItemIndex(static_cast<int>(task));
        form->RadioGroup2->setItemIndex(type);
        form->NameEdit->setText(name);
        // Off, it is turned off again once the records are read.
        form->RepeatMissedCheck->setChecked(true);
        QTRY_VERIFY(probe().quizSession().missedHistory().has_value());
        form->RepeatMissedCheck->setChecked(on);
    }

    // The times of `problems` problems, each answered right at the first try.
    QList<ClockTime> answerRun(QuizTask task, int problems) {
        QList<ClockTime> out;
        nextSeed = kFirstSeed;
        QTest::mouseClick(form->Button16, Qt::LeftButton);
        for (int i = 0; i < problems; ++i) {
            if (task == QuizTask::SettingHands) {
                const ClockTime t = probe().quizSession().target();
                out.append(t);
                setHands(t.ji, t.fun);
                QTest::mouseClick(form->Button17, Qt::LeftButton);
            } else {
                if (runHands() < 0)
                    return {};
                out.append({probe().ji(), probe().fun()});
                answerRight();
            }
            if (step() != Phase::RightShown)
                return {};
            timer().tick(); // the circle goes, and the next problem is set
        }
        return out;
    }
};

void TestRepeatMissedWindow::optionOnTheQuizTab() {
    start();
    QCheckBox *box = form->RepeatMissedCheck;
    QCOMPARE(box->text(), u"にがてを くりかえす"_s);
    QCOMPARE(box->objectName(), u"RepeatMissedCheck"_s);
    QVERIFY(form->TabSheet3->isAncestorOf(box));
    QVERIFY(!box->isChecked());
}

void TestRepeatMissedWindow::runOfProblems_data() {
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QuizTask>("task");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("on");
    QTest::addColumn<ClockTime>("missed"); // the time counted; {0, 0}: the plain draw's run

    const QString hanako = u"はなこ"_s;
    const QByteArray at45 = problemsFile({3, 45}, hanako, QuizTask::Reading);
    QTest::newRow("on, five minutes: a child who always misses :45 meets it more often")
        << at45 << QuizTask::Reading << 1 << true << ClockTime{3, 45};
    QTest::newRow("on, on the hour: 3:00 more often, never twice in a row")
        << problemsFile({3, 0}, hanako, QuizTask::Reading) << QuizTask::Reading << 0 << true
        << ClockTime{3, 0};
    QTest::newRow("on, setting the hands on the hour: 3:00 more often")
        << problemsFile({3, 0}, hanako, QuizTask::SettingHands) << QuizTask::SettingHands << 0
        << true << ClockTime{3, 0};
    QTest::newRow("turned off: the same records change nothing")
        << at45 << QuizTask::Reading << 1 << false << ClockTime{};
    QTest::newRow("on, another child's misses count nothing")
        << problemsFile({3, 45}, u"ゆい"_s, QuizTask::Reading) << QuizTask::Reading << 1 << true
        << ClockTime{};
    QTest::newRow("on, misses setting the hands count nothing for reading")
        << problemsFile({3, 45}, hanako, QuizTask::SettingHands) << QuizTask::Reading << 1 << true
        << ClockTime{};
    QTest::newRow("on, no records")
        << QByteArray() << QuizTask::Reading << 1 << true << ClockTime{};
    QTest::newRow("on, a damaged file draws as without it")
        << QByteArray("\xEF\xBB\xBF\"3:45,,,\r\nnot a row at all\r\n") << QuizTask::Reading << 1
        << true << ClockTime{};
}

void TestRepeatMissedWindow::runOfProblems() {
    QFETCH(QByteArray, records);
    QFETCH(QuizTask, task);
    QFETCH(int, type);
    QFETCH(bool, on);
    QFETCH(ClockTime, missed);
    openOver(records, task, type, on, u"はなこ"_s);
    const ClockTime from{probe().ji(), probe().fun()};
    const QList<ClockTime> run = answerRun(task, kProblems);
    QCOMPARE(run.size(), kProblems);
    const QList<ClockTime> plain = plainRun(task, type, from, kProblems);
    if (missed == ClockTime{}) {
        QCOMPARE(run, plain);
        return;
    }
    // Of the missed kind: the minute, or on the hour the hour.
    const auto ofKind = [type, missed](ClockTime t) {
        return type == 0 ? t.ji == missed.ji : t.fun == missed.fun;
    };
    const auto count = [&ofKind](const QList<ClockTime> &times) {
        return std::count_if(times.cbegin(), times.cend(), ofKind);
    };
    QVERIFY2(count(run) >= kProblems / 5 && count(run) > count(plain),
             qPrintable(QStringLiteral("%1 against %2").arg(count(run)).arg(count(plain))));
    for (qsizetype i = 0; i < run.size(); ++i) {
        QVERIFY(type != 0 || run[i].fun == 0);
        QVERIFY(type != 1 || run[i].fun % 5 == 0);
        if (i > 0)
            QVERIFY2(run[i] != run[i - 1], qPrintable(QString::number(i)));
    }
}

void TestRepeatMissedWindow::aNameTypedLaterReadsThatChildsRecords() {
    openOver(problemsFile({3, 0}, u"Hana"_s, QuizTask::Reading), QuizTask::Reading, 0, true,
             u"Yui"_s);
    QCOMPARE(probe().quizSession().missedHistory()->reading.size(), 0);
    // Typed as a teacher types it: the name counts once it is finished.
    form->NameEdit->clear();
    QTest::keyClicks(form->NameEdit, u"Hana"_s);
    QCOMPARE(probe().quizSession().missedHistory()->name, u"Yui"_s);
    QTest::keyClick(form->NameEdit, Qt::Key_Return);
    QTRY_VERIFY(probe().quizSession().missedHistory().has_value() &&
                probe().quizSession().missedHistory()->name == u"Hana"_s);
    const ClockTime from{probe().ji(), probe().fun()};
    const QList<ClockTime> run = answerRun(QuizTask::Reading, kProblems);
    QCOMPARE(run.size(), kProblems);
    QVERIFY(run != plainRun(QuizTask::Reading, 0, from, kProblems));
    QVERIFY(std::count_if(run.cbegin(), run.cend(), [](ClockTime t) { return t.ji == 3; }) >=
            kProblems / 5);
}

void TestRepeatMissedWindow::optionIsKeptInItsSettingsLine() {
    start();
    const int line = settingsLineOf(&SettingsValues::repeatMissed);
    QCOMPARE(line, 33);
    form->RepeatMissedCheck->setChecked(true);
    QVERIFY(form->close());
    QFile f(QStringLiteral("qelvo.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> written = f.readAll().split('\n');
    f.close();
    QCOMPARE(written.size() - 1, kSettingsLinesWritten);
    QCOMPARE(written[line - 1], QByteArray("TRUE\r"));
    form.reset();
    openQuiz();
    QVERIFY(form->RepeatMissedCheck->isChecked());
}

void TestRepeatMissedWindow::olderSettingsFileLeavesItOff() {
    // A file as the clock before the option wrote it.
    enterFolder();
    QList<QByteArray> lines = firstRunLines() + firstRunLaterLines();
    lines = lines.first(settingsLineOf(&SettingsValues::repeatMissed) - 1);
    lines[15] = "1";    // ５分きざみ
    lines[18] = "2";    // the quiz mode, as the window leaves it
    lines[20] = "1";    // setting the hands
    lines[30] = "TRUE"; // はん
    {
        QFile f(QStringLiteral("qelvo.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(joined(lines));
    }
    openQuiz();
    QVERIFY(!form->RepeatMissedCheck->isChecked());
    QVERIFY(form->HanCheck->isChecked());
    // Written back: its own lines byte for byte, then the option's, off.
    QVERIFY(form->close());
    QFile f(QStringLiteral("qelvo.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), joined(lines) + joined({"FALSE"}));
}

QTEST_MAIN(TestRepeatMissedWindow)
#include "tst_repeat_missed_window.moc"
