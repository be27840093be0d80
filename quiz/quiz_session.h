// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/quiz_state.h"
#include "quiz/repeat_missed.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The choices on the 問題 tab, as a run reads them when it needs them.
struct QuizChoices {
    // The problem times by the index of their choice (ProblemType); -1 when none is chosen.
    int type = -1;
    // The task chosen now; a run keeps the task its last problem was set with.
    QuizTask task = QuizTask::Reading;
    // "問題数を定めない": every problem waits for 「問題を出す」, and the run has no end.
    bool openCount = false;
    // "問題の数" as typed: a counted run ends when the problems set read as this text.
    QString count;
    bool hints = true;
    // The child's name, written with each run and problem in the records,
    // without the blanks around it.
    QString name;
    // 「にがてを くりかえす」: reading the time and setting the hands draw more
    // often the kinds of time this child missed (quiz/repeat_missed.h).
    bool repeatMissed = false;
};

// A quiz run: its problems, the hands' run to each, the answer typed on the
// keypad or set with the hands, its mark and the steps after it, the score and
// the run's record. It knows no widget: it is told the keys pressed, the hands
// as they stand and each tick of its timer, and it tells what to show, what to
// say and when the next tick is due.
class QuizSession : public QObject {
    Q_OBJECT
public:
    // What the quiz's timer is doing; each phase but Idle waits for one tick.
    enum class Phase {
        Idle,         // nothing pending: the timer is off
        HandsRunning, // the hands run to a problem's target, one step every 80 ms
        RightShown,   // a right answer's circle shows for 1500 ms
        WrongShown,   // a wrong answer's tick shows for 1500 ms
        TryAgain,     // "ちがいます" shows for 1500 ms before "もう一度"
        RunFinished,  // a counted run has reached its number; the score comes after 5 ms
        ScoreShown,   // the run's score shows for 2000 ms
    };
    Q_ENUM(Phase)

    // What the answer key takes next: the hour ("時") or the minutes ("分").
    enum class KeypadPhase { Hours, Minutes };
    Q_ENUM(KeypadPhase)

    explicit QuizSession(QObject *parent = nullptr);

    // Where the seeds, the time of a record and the form of that time come from.
    void setSources(std::function<std::uint32_t()> seed, std::function<QDateTime()> now,
                    const QLocale &locale);
    void setSeedSource(std::function<std::uint32_t()> seed) { state_.seed = std::move(seed); }
    void setClock(std::function<QDateTime()> now) { state_.now = std::move(now); }
    void setLocale(const QLocale &locale) { state_.locale = locale; }
    void setChoices(const QuizChoices &choices);

    // Entering the quiz mode starts a new count and waits for a problem.
    void enter();
    // Leaving it ends what a mark or a score still had pending; hands on their
    // way to a target run on and ask nothing when they arrive.
    void leave();
    // A run is of one task: a new task during the quiz logs the run so far and
    // waits for a problem of the new task.
    void changeTask();
    // A run belongs to one child: a name changed (and no longer being typed)
    // while problems were set logs the run so far under the name before and
    // waits for a problem of the new child's. Blanks around a name do not
    // make another child.
    void changeName(const QString &name);
    // Writes the run to the results log and the records when problems were set.
    void logRunSoFar();
    // At close: the run, if problems were set, and whatever the files still hold.
    void closeLog();

    // Sets a problem from the hands at `shown`: reading the time, the hands run
    // to its target; setting the hands, its target is asked for in words;
    // working out a time, the hands run to the problem's time and it is asked.
    void setProblem(ClockTime shown);
    // The same for a problem already drawn: its target lies `offsets` from
    // `shown` (reading the time, which the calculation's choice reads as, or
    // setting the hands).
    void setProblem(ClockTime shown, ProblemOffsets offsets);
    // A problem of 時間の計算 already drawn, with the hands at `shown`.
    void setProblem(ClockTime shown, const CalcProblem &problem);
    // The child's last problems, read from the records for 「にがてを くりかえす」
    // as missedHistoryWanted asked: taken only for the child asked for last,
    // and only once a reading.
    void setMissedHistory(const MissedHistory &history);
    // The history the draw goes by: none until it is read.
    const std::optional<MissedHistory> &missedHistory() const { return history_; }

    // The hands run `steps` from where they stand, one step a tick.
    void runHands(ProblemOffsets steps);
    // One tick of the timer, with the hands as they stand.
    void tick(ClockTime shown);

    // The keypad, live only while a problem waits for its answer.
    void typeDigit(int digit);
    // "時" or "分", whichever the key says; the answer is marked against the
    // hands at `shown` once it is whole.
    void typeUnit(ClockTime shown);
    // "半", while はん is on: right after "時", the minutes are half past, and
    // the answer is marked against the hands at `shown` as "分" marks it.
    void typeHalfPast(ClockTime shown);
    // "時間" and "分" of a span's answer: the hours typed, then the minutes;
    // "分" alone takes the digits as minutes. The answer is marked once it is
    // whole, at "時間" when the span is whole hours.
    void typeSpanHours();
    void typeSpanMinutes();
    // "１文字消す".
    void deleteLast();
    // "できた": the hands, set to `set`, are the answer.
    void answerWithHands(ClockTime set);

    Phase phase() const { return phase_; }
    KeypadPhase keypadPhase() const { return keypad_; }
    QString typedText() const { return state_.typed; }
    std::int32_t typedHour() const { return state_.hour; }
    std::int32_t typedMinutes() const { return state_.minutes; }
    bool problemOpen() const { return state_.open; }
    ClockTime target() const { return state_.target; }
    // The problem of 時間の計算 set last, if the last was one.
    std::optional<CalcProblem> calcProblem() const { return state_.calc; }
    // The steps the hands still have to run to the problem's target.
    ProblemOffsets stepsToRun() const { return {state_.pendingHours, state_.pendingMinutes}; }
    std::int32_t problemsSet() const { return state_.problemsSet; }
    std::int32_t rightAtFirstTry() const { return state_.rightAtFirstTry; }
    bool earnsPoint() const { return state_.earnsPoint; }
    bool handsRunning() const { return phase_ == Phase::HandsRunning; }
    // Only while a problem waits for its answer: not while its hands run, nor
    // while a wrong answer's mark shows (a right one closes the problem).
    bool keypadLive() const;
    // Whether a drag or a key may move the hands now.
    bool handsMovable() const;

signals:
    // A step of the hands' run: they stand at ji:fun now, to be drawn there.
    void handsMoved(std::int32_t ji, std::int32_t fun);
    // The window's last hand step and elapsed count start again from here.
    void handStepsCleared();
    // A new problem: the readout box covers the time again ("答えをかくす").
    void problemSet();
    // The question line, the answer line as typed, and a setting problem's time in words.
    void promptChanged(const QString &text);
    void answerChanged(const QString &text);
    void targetChanged(const QString &text);
    void keypadPhaseChanged(QuizSession::KeypadPhase phase);
    // A mark shows, `leftUnits` quiz-panel units from the left; marksHidden puts both away.
    void markShown(bool right, std::int32_t leftUnits);
    void marksHidden();
    void hintShown(const QString &text);
    // A problem of 時間の計算 is asked, its hands arrived: the quiz's own marker
    // and shading go on the dial, and the keypad takes the answer's kind.
    // calcPutAway: the problem is over, or the quiz.
    void calcAsked(const CalcProblem &problem);
    void calcPutAway();
    void hintHidden();
    // The score of a finished run, in the answer line.
    void scoreShown(std::int32_t points);
    // 「問題を出す」 offers the next problem.
    void newProblemOffered();
    // Said by the speaking clock when it is on.
    void sayRequested(const QString &kana);
    // The next tick after `intervalMs` (a running timer keeps its wait unless
    // the interval changes); timerStopped turns it off at its resting 5 ms.
    void timerRequested(int intervalMs);
    void timerStopped();
    // A run's record went to the log and its row to the records (or is held for later).
    void runLogged();
    // What the files refused, to be shown in one message.
    void logTrouble(const QString &message);
    // 「にがてを くりかえす」 needs the last problems of the child `name`: the
    // records are to be read away from the window's thread, and what they
    // hold handed to setMissedHistory. Asked when the quiz starts, when the
    // option is turned on and when the child changes; until the answer comes
    // the problems are drawn as without the option.
    void missedHistoryWanted(const QString &name);

private:
    // Every phase but Idle waits for its tick; back to Idle, the timer is off.
    void schedule(Phase phase, int intervalMs);
    void idle();
    void setTyped(const QString &text);
    void setKeypadPhase(KeypadPhase phase);
    QString problemNumber() const;
    void askForTarget(ClockTime shown, const ProblemOffsets &offsets);
    // What every new problem starts with.
    void beginProblem(QuizTask task);
    void askCalc();
    bool spanAsked() const;
    // The answer typed is whole: `withMinutes` when "分" closed it.
    void markTyped(ClockTime shown, bool withMinutes);
    // `answer`: the hour and minutes typed, or where the hands were set.
    void markAnswer(AnswerMark mark, const Hint &hint, ClockTime answer);
    void recordProblem();
    // The offsets of the next problem, by the task and the choices.
    ProblemOffsets drawOffsets(ClockTime shown, QuizRandom &random) const;
    // Asks for the child's history unless it was asked for them already;
    // `afresh` asks again all the same (the quiz starts, and the records have
    // grown since).
    void askForHistory(bool afresh);
    void showHint();
    void hideHint();

    void runHandsTick(ClockTime shown);
    void rightAnswerShownTick(ClockTime shown);
    void wrongAnswerShownTick();
    void tryAgainTick();
    void runFinishedTick();
    void scoreShownTick();

    void logRun();
    // Appends the run's record to the log and its row to the records (after any
    // each still holds) and starts a new count; the error text of each file
    // that did not take it all.
    struct RunWrite {
        std::optional<QString> log;
        std::optional<QString> records;
        std::optional<QString> problems;
    };
    // What the files have to tell besides their errors.
    QStringList takeNotices();
    RunWrite appendRun();

    QuizState state_;
    QuizChoices choices_;
    Phase phase_ = Phase::Idle;
    KeypadPhase keypad_ = KeypadPhase::Hours;
    // Between enter() and leave(): the quiz mode is on.
    bool inQuizMode_ = false;
    // The child whose history was asked for last, and that history once read,
    // with the problems answered since.
    std::optional<QString> historyAsked_;
    std::optional<MissedHistory> history_;
};
