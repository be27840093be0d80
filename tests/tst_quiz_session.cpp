// SPDX-License-Identifier: GPL-3.0-or-later
// A quiz session without a window: problems, the hands' run, marking, the steps
// after a mark and the run's record, told through its signals.
#include "quiz/quiz_session.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Phase = QuizSession::Phase;

namespace {

// The window's side of a session: the hands it draws, the timer it runs and the
// lines it shows, as the session's signals leave them.
struct Clock {
    QuizSession session;
    ClockTime hands{10, 8};
    bool timerOn = false;
    int interval = 5;
    QString prompt, answer, target, hint;
    bool circle = false, tick = false;
    int markLeft = -1;
    QStringList said;
    int problemsSet = 0;
    int logged = 0;
    bool newProblemOffered = false;
    std::uint32_t seed = 7;

    Clock() {
        QObject *c = &session;
        QObject::connect(&session, &QuizSession::handsMoved, c,
                         [this](std::int32_t ji, std::int32_t fun) {
                             hands = {ji, fun};
                         });
        QObject::connect(&session, &QuizSession::timerRequested, c, [this](int ms) {
            timerOn = true;
            interval = ms;
        });
        QObject::connect(&session, &QuizSession::timerStopped, c, [this] {
            timerOn = false;
            interval = 5;
        });
        QObject::connect(&session, &QuizSession::promptChanged, c,
                         [this](const QString &t) { prompt = t; });
        QObject::connect(&session, &QuizSession::answerChanged, c,
                         [this](const QString &t) { answer = t; });
        QObject::connect(&session, &QuizSession::scoreShown, c, [this](std::int32_t points) {
            answer = QString::number(points) + u"点"_s;
        });
        QObject::connect(&session, &QuizSession::targetChanged, c,
                         [this](const QString &t) { target = t; });
        QObject::connect(&session, &QuizSession::hintShown, c,
                         [this](const QString &t) { hint = t; });
        QObject::connect(&session, &QuizSession::hintHidden, c, [this] { hint.clear(); });
        QObject::connect(&session, &QuizSession::markShown, c, [this](bool right, int left) {
            (right ? circle : tick) = true;
            markLeft = left;
        });
        QObject::connect(&session, &QuizSession::marksHidden, c, [this] {
            circle = false;
            tick = false;
        });
        QObject::connect(&session, &QuizSession::sayRequested, c,
                         [this](const QString &kana) { said << kana; });
        QObject::connect(&session, &QuizSession::problemSet, c, [this] { ++problemsSet; });
        QObject::connect(&session, &QuizSession::runLogged, c, [this] { ++logged; });
        QObject::connect(&session, &QuizSession::newProblemOffered, c,
                         [this] { newProblemOffered = true; });
        session.setSources([this] { return seed; },
                           [] { return QDateTime(QDate(2024, 7, 3), QTime(14, 5, 9)); },
                           QLocale(QLocale::Japanese, QLocale::Japan));
    }

    void choose(int type, const QString &count, QuizTask task = QuizTask::Reading) {
        QuizChoices c;
        c.type = type;
        c.count = count;
        c.task = task;
        c.name = u"ゆき"_s;
        session.setChoices(c);
    }

    // A tick of the timer, only when the session asked for one.
    bool tickTimer() {
        if (!timerOn)
            return false;
        session.tick(hands);
        return true;
    }

    // Ticks until the hands have arrived; how many ticks that took.
    int runHands() {
        int ticks = 0;
        while (session.handsRunning() && tickTimer() && ticks < 40)
            ++ticks;
        return ticks;
    }

    // Keys as the child presses them: digits, 時 or 分 for the answer key, x for
    // "１文字消す", 半 for the half-past key.
    void press(const QString &keys) {
        for (const QChar k : keys) {
            if (k.isDigit())
                session.typeDigit(k.digitValue());
            else if (k == u'x')
                session.deleteLast();
            else if (k == u'半')
                session.typeHalfPast(hands);
            else
                session.typeUnit(hands);
        }
    }

    QString handsRead() const {
        return QString::number(hands.ji) + u"時"_s +
               (hands.fun == 0 ? QString() : QString::number(hands.fun) + u"分"_s);
    }

    // A problem whose hands run nowhere (no problem times chosen), then moved
    // by the child to `at`, as a drag would.
    void openProblemAt(ClockTime at, const QString &count = u"10"_s) {
        choose(-1, count);
        session.setProblem(hands);
        QCOMPARE(runHands(), 1);
        hands = at;
        choose(int(ProblemType::AnyMinute), count);
    }
};

QByteArray fileBytes(const QString &name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

class TestQuizSession : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readingProblemRunsToItsTargetAndIsMarkedRight();
    void wrongAnswerThenTryAgain();
    void countedRunEndsWithItsScoreLogged();
    void settingTheHandsIsMarkedAgainstTheTimeInWords();
    void halfPastKey_data();
    void halfPastKey();
    void calcProblemIsMarkedAgainstTheProblem_data();
    void calcProblemIsMarkedAgainstTheProblem();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Clock> w;
};

void TestQuizSession::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(dir->path()));
    w = std::make_unique<Clock>();
    w->session.enter();
}

void TestQuizSession::cleanup() {
    w.reset();
    QDir::setCurrent(QDir::tempPath());
    dir.reset();
}

void TestQuizSession::readingProblemRunsToItsTargetAndIsMarkedRight() {
    w->choose(int(ProblemType::FiveMinutes), u"10"_s);
    // A seed whose problem runs the hands back, off the hour.
    w->seed = 2;
    QSignalSpy steps(&w->session, &QuizSession::handsMoved);
    w->session.setProblem(w->hands);
    QCOMPARE(w->session.phase(), Phase::HandsRunning);
    QVERIFY(w->timerOn);
    QCOMPARE(w->interval, 80);
    QCOMPARE(w->problemsSet, 1);
    QVERIFY(!w->session.handsMovable());
    // The question waits for the hands.
    QCOMPARE(w->prompt, QString());

    // Where the problem's draw with the fixed seed takes the hands from 10:08.
    QuizRandom random(w->seed);
    const ClockTime expected =
        problemTarget({10, 8}, problemOffsets(int(ProblemType::FiveMinutes), 8, random));
    const int ticks = w->runHands();
    QVERIFY(ticks > 1);
    QVERIFY(expected.fun != 0);
    QCOMPARE(steps.size(), ticks);
    QCOMPARE(w->hands, expected);
    QCOMPARE(w->session.phase(), Phase::Idle);
    QVERIFY(!w->timerOn);
    QCOMPARE(w->interval, 5);
    QCOMPARE(w->prompt, u"第1問"_s);
    QCOMPARE(w->said, QStringList{u"なんじですか"_s});
    QVERIFY(w->session.handsMovable());

    w->press(w->handsRead());
    QCOMPARE(w->answer, w->handsRead());
    QVERIFY(w->circle);
    QCOMPARE(w->markLeft, 4);
    QCOMPARE(w->said.last(), u"せいかい"_s);
    QCOMPARE(w->session.phase(), Phase::RightShown);
    QCOMPARE(w->interval, 1500);
    QCOMPARE(w->session.rightAtFirstTry(), 1);
    // The problem is closed: the keys do nothing while the circle shows.
    w->press(u"1時"_s);
    QCOMPARE(w->answer, w->handsRead());

    // The circle goes and the counted run sets its next problem.
    QVERIFY(w->tickTimer());
    QVERIFY(!w->circle);
    QCOMPARE(w->answer, QString());
    QCOMPARE(w->problemsSet, 2);
    QCOMPARE(w->session.phase(), Phase::HandsRunning);
    QCOMPARE(w->interval, 80);
}

void TestQuizSession::wrongAnswerThenTryAgain() {
    w->openProblemAt({3, 5});
    w->press(u"4時5分"_s);
    QVERIFY(w->tick);
    QCOMPARE(w->markLeft, 6);
    QCOMPARE(w->said.last(), u"ちがうよ"_s);
    QCOMPARE(w->session.phase(), Phase::WrongShown);
    QCOMPARE(w->interval, 1500);
    QVERIFY(!w->session.earnsPoint());
    // While the tick shows the keypad waits.
    w->press(u"3"_s);
    QCOMPARE(w->answer, u"4時5分"_s);

    QVERIFY(w->tickTimer());
    QCOMPARE(w->session.phase(), Phase::TryAgain);
    QVERIFY(!w->tick);
    QCOMPARE(w->prompt, u"ちがいます"_s);
    QCOMPARE(w->answer, QString());
    QCOMPARE(w->session.keypadPhase(), QuizSession::KeypadPhase::Hours);
    QCOMPARE(w->hint, u"みじかい はりは まだ 4の まえ"_s);
    QVERIFY(w->timerOn);
    QCOMPARE(w->interval, 1500);

    QVERIFY(w->tickTimer());
    QCOMPARE(w->session.phase(), Phase::Idle);
    QVERIFY(!w->timerOn);
    QCOMPARE(w->prompt, u"もう一度"_s);
    QVERIFY(!w->hint.isEmpty());

    // The first key takes the hint away; right at the second try earns no point.
    w->press(u"3"_s);
    QCOMPARE(w->hint, QString());
    w->press(u"時5分"_s);
    QVERIFY(w->circle);
    QCOMPARE(w->session.phase(), Phase::RightShown);
    QCOMPARE(w->session.rightAtFirstTry(), 0);
}

void TestQuizSession::countedRunEndsWithItsScoreLogged() {
    w->openProblemAt({3, 5}, u"2"_s);
    w->press(u"3時5分"_s);
    QVERIFY(w->tickTimer());
    QCOMPARE(w->problemsSet, 2);
    QVERIFY(w->runHands() > 0);
    QCOMPARE(w->prompt, u"第2問"_s);

    // The second problem: the next hour read while the hour hand is not yet
    // there, then the hands read right.
    w->hands = {8, 40};
    w->press(u"9時40分"_s);
    QVERIFY(w->tickTimer());
    QVERIFY(!w->hint.isEmpty());
    QVERIFY(w->tickTimer());
    w->press(w->handsRead());
    QVERIFY(w->circle);

    QVERIFY(w->tickTimer());
    QCOMPARE(w->session.phase(), Phase::RunFinished);
    QCOMPARE(w->interval, 5);
    QCOMPARE(w->problemsSet, 2);
    QCOMPARE(w->logged, 0);
    QCOMPARE(fileBytes(u"Tlog.txt"_s), QByteArray("<none>"));

    QVERIFY(w->tickTimer());
    QCOMPARE(w->session.phase(), Phase::ScoreShown);
    QVERIFY(w->timerOn);
    QCOMPARE(w->interval, 2000);
    QCOMPARE(w->answer, u"50点"_s);
    QCOMPARE(w->logged, 1);
    QCOMPARE(fileBytes(u"Tlog.txt"_s),
             QByteArray("7月3日 14:05記録  １分ごと\u3000正答1/2   50点\r\n\r\n"));
    const RunRecordsRead rows = parseRunRecords(fileBytes(u"Tlog.csv"_s));
    QCOMPARE(rows.damaged, 0);
    QCOMPARE(rows.records.size(), 1);
    RunRecord row;
    row.when = QDateTime(QDate(2024, 7, 3), QTime(14, 5, 9));
    row.name = u"ゆき"_s;
    row.type = int(ProblemType::AnyMinute);
    row.mon = 2;
    row.sei = 1;
    row.score = 50;
    row.hints = {1, 0, 0, 0};
    QCOMPARE(rows.records.first(), row);
    // A new count, and nothing left to log.
    QCOMPARE(w->session.problemsSet(), 0);
    QCOMPARE(w->session.rightAtFirstTry(), 0);
    w->session.logRunSoFar();
    QCOMPARE(w->logged, 1);

    w->newProblemOffered = false;
    QVERIFY(w->tickTimer());
    QCOMPARE(w->session.phase(), Phase::Idle);
    QVERIFY(!w->timerOn);
    QVERIFY(w->newProblemOffered);
}

void TestQuizSession::settingTheHandsIsMarkedAgainstTheTimeInWords() {
    w->choose(int(ProblemType::AnyMinute), u"10"_s, QuizTask::SettingHands);
    // The hands are the answer: they wait for a problem.
    QVERIFY(!w->session.handsMovable());
    w->session.setProblem(w->hands);
    QCOMPARE(w->session.phase(), Phase::Idle);
    QVERIFY(!w->timerOn);
    QCOMPARE(w->hands, (ClockTime{10, 8}));
    QCOMPARE(w->prompt, u"第1問"_s);
    QVERIFY(w->session.handsMovable());

    // The time in words, as the child reads it.
    const QRegularExpressionMatch words =
        QRegularExpression(u"^(\\d+)時(?:(\\d+)分)?に あわせましょう$"_s).match(w->target);
    QVERIFY2(words.hasMatch(), qPrintable(w->target));
    const ClockTime asked{words.captured(1).toInt(), words.captured(2).toInt()};
    QVERIFY(asked != (ClockTime{10, 8}));

    // A minute off is wrong, and the problem stays open.
    w->session.answerWithHands({asked.ji, (asked.fun + 1) % 60});
    QVERIFY(w->tick);
    QCOMPARE(w->markLeft, 8);
    QVERIFY(w->tickTimer());
    QVERIFY(w->tickTimer());
    QCOMPARE(w->prompt, u"もう一度"_s);
    QCOMPARE(w->target, words.captured(0));
    QVERIFY(w->session.handsMovable());

    w->session.answerWithHands(asked);
    QVERIFY(w->circle);
    QCOMPARE(w->markLeft, 6);
    QCOMPARE(w->session.phase(), Phase::RightShown);
    QCOMPARE(w->session.rightAtFirstTry(), 0);
    // Answered, the hands stay as they were set.
    QVERIFY(!w->session.handsMovable());
}

void TestQuizSession::halfPastKey_data() {
    QTest::addColumn<QTime>("hands");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("trail");
    QTest::addColumn<QString>("verdict"); // right, wrong or none
    QTest::addColumn<int>("left");        // the mark's Left in layout units
    QTest::addColumn<QString>("hint");    // shown once the mark has gone

    QTest::newRow("3:30, 3 時 半: right, circle at 4u")
        << QTime(3, 30) << u"3時半"_s << u"3時半"_s << "right" << 4 << QString();
    QTest::newRow("3:30, 3 時 3 0 分 is right too")
        << QTime(3, 30) << u"3時30分"_s << u"3時30分"_s << "right" << 4 << QString();
    QTest::newRow("3:35, 3 時 半: wrong, tick at 6u")
        << QTime(3, 35) << u"3時半"_s << u"3時半"_s << "wrong" << 6 << QString();
    QTest::newRow("3:30 read as 4 時 半: the short hand not yet at 4")
        << QTime(3, 30) << u"4時半"_s << u"4時半"_s << "wrong" << 6
        << u"みじかい はりは まだ 4の まえ"_s;
    QTest::newRow("半 alone is not taken")
        << QTime(3, 30) << u"半"_s << QString() << "none" << 0 << QString();
    QTest::newRow("半 before 時 is not taken")
        << QTime(3, 30) << u"3半"_s << u"3"_s << "none" << 0 << QString();
    QTest::newRow("半 after a minute digit is not taken")
        << QTime(3, 30) << u"3時3半"_s << u"3時3"_s << "none" << 0 << QString();
    QTest::newRow("半 again while the circle shows is not taken")
        << QTime(3, 30) << u"3時半半"_s << u"3時半"_s << "right" << 4 << QString();
}

void TestQuizSession::halfPastKey() {
    QFETCH(QTime, hands);
    QFETCH(QString, keys);
    QFETCH(QString, trail);
    QFETCH(QString, verdict);
    QFETCH(int, left);
    QFETCH(QString, hint);
    w->openProblemAt({hands.hour(), hands.minute()});
    w->press(keys);
    QCOMPARE(w->answer, trail);
    QCOMPARE(w->circle, verdict == "right");
    QCOMPARE(w->tick, verdict == "wrong");
    if (verdict == "none") {
        QCOMPARE(w->session.phase(), Phase::Idle);
        QVERIFY(w->session.problemOpen());
        return;
    }
    QCOMPARE(w->markLeft, left);
    QCOMPARE(w->session.rightAtFirstTry(), verdict == "right" ? 1 : 0);
    QVERIFY(w->tickTimer());
    QCOMPARE(w->hint, hint);
}

Q_DECLARE_METATYPE(CalcKind)

void TestQuizSession::calcProblemIsMarkedAgainstTheProblem_data() {
    QTest::addColumn<CalcKind>("kind");
    QTest::addColumn<int>("minutes");
    // Keys: digits, 時 or 分 for the answer key, H and M for a span's 「時間」 and 「分」.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("right");
    // From 3時40分 on every row.
    QTest::newRow("after: the time reached") << CalcKind::After << 30 << u"4時10分"_s << true;
    QTest::newRow("after: the hour kept") << CalcKind::After << 30 << u"3時10分"_s << false;
    QTest::newRow("span: minutes alone") << CalcKind::Span << 40 << u"40M"_s << true;
    QTest::newRow("span: hours and minutes") << CalcKind::Span << 100 << u"1H40M"_s << true;
    QTest::newRow("span: as minutes all") << CalcKind::Span << 100 << u"100M"_s << true;
    QTest::newRow("span: whole hours judged at 時間") << CalcKind::Span << 120 << u"2H"_s << true;
    QTest::newRow("span: the hours short") << CalcKind::Span << 100 << u"40M"_s << false;
    QTest::newRow("before: back past the hour") << CalcKind::Before << 50 << u"2時50分"_s << true;
}

void TestQuizSession::calcProblemIsMarkedAgainstTheProblem() {
    QFETCH(CalcKind, kind);
    QFETCH(int, minutes);
    QFETCH(QString, keys);
    QFETCH(bool, right);
    w->choose(int(ProblemType::AnyMinute), u"1"_s, QuizTask::Calculation);
    QSignalSpy asked(&w->session, &QuizSession::calcAsked);
    QSignalSpy putAway(&w->session, &QuizSession::calcPutAway);
    const CalcProblem p{kind, {3, 40}, minutes};
    w->session.setProblem(w->hands, p);
    QVERIFY(w->runHands() > 0);
    QCOMPARE(w->hands, calcHandsTime(p));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(w->target, calcQuestion(p));
    QCOMPARE(w->said.last(), calcQuestionReading(p));
    // The child may turn the hands to count; the answer is the problem's.
    w->hands = {7, 7};
    for (const QChar k : keys) {
        if (k.isDigit())
            w->session.typeDigit(k.digitValue());
        else if (k == u'H')
            w->session.typeSpanHours();
        else if (k == u'M')
            w->session.typeSpanMinutes();
        else
            w->session.typeUnit(w->hands);
    }
    QCOMPARE(w->circle, right);
    QCOMPARE(w->tick, !right);
    if (!right)
        return;
    QVERIFY(w->tickTimer());
    QCOMPARE(putAway.size(), 1);
    QVERIFY(w->tickTimer());
    QVERIFY(fileBytes(u"Tlog.txt"_s).contains(u"記録  計算１分ごと　正答1/1   100点"_s.toUtf8()));
}

QTEST_MAIN(TestQuizSession)
#include "tst_quiz_session.moc"
