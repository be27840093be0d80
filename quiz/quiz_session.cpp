// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quiz_session.h"

#include "quiz/answer.h"

#include <QStringList>

#include <algorithm>
#include <utility>

QuizSession::QuizSession(QObject *parent)
    : QObject(parent) {}

void QuizSession::setSources(std::function<std::uint32_t()> seed, std::function<QDateTime()> now,
                             const QLocale &locale) {
    state_.seed = std::move(seed);
    state_.now = std::move(now);
    state_.locale = locale;
}

void QuizSession::setChoices(const QuizChoices &choices) {
    choices_ = choices;
    choices_.name = choices.name.trimmed();
    askForHistory(false);
}

void QuizSession::askForHistory(bool afresh) {
    if (!choices_.repeatMissed || !inQuizMode_)
        return;
    if (!afresh && historyAsked_ == choices_.name)
        return;
    historyAsked_ = choices_.name;
    history_.reset();
    emit missedHistoryWanted(choices_.name);
}

void QuizSession::setMissedHistory(const MissedHistory &history) {
    // A reading for a child before, or one overtaken by a newer reading that
    // has already answered, is of no use now.
    if (!historyAsked_ || history.name != *historyAsked_ || history_)
        return;
    history_ = history;
}

// --- the mode and the run's record ------------------------------------------

void QuizSession::enter() {
    inQuizMode_ = true;
    state_.problemsSet = 0;
    state_.rightAtFirstTry = 0;
    state_.open = false;
    emit promptChanged(QString());
    setTyped(QString());
    emit targetChanged(QString());
    hideHint();
    emit marksHidden();
    setKeypadPhase(KeypadPhase::Hours);
    emit newProblemOffered();
    emit calcPutAway();
    state_.hour = 0;
    state_.minutes = 0;
    askForHistory(true);
}

void QuizSession::leave() {
    inQuizMode_ = false;
    // A pending mark or score step would set or log a problem nobody sees.
    if (phase_ != Phase::Idle && phase_ != Phase::HandsRunning)
        idle();
    state_.open = false;
    hideHint();
    emit calcPutAway();
}

void QuizSession::changeTask() {
    if (!inQuizMode_)
        return;
    leave();
    logRunSoFar();
    enter();
}

void QuizSession::changeName(const QString &name) {
    const QString child = name.trimmed();
    if (child == choices_.name)
        return;
    if (!inQuizMode_ || state_.problemsSet == 0) {
        choices_.name = child;
        askForHistory(false);
        return;
    }
    leave();
    logRunSoFar();
    choices_.name = child;
    enter();
}

void QuizSession::logRunSoFar() {
    if (state_.problemsSet > 0)
        logRun();
}

void QuizSession::logRun() {
    // Every file's troubles in one message, so that one run asks for one answer.
    const RunWrite w = appendRun();
    QStringList parts;
    for (const std::optional<QString> &error : {w.log, w.records, w.problems}) {
        if (error)
            parts += keptForLaterMessage(*error);
    }
    parts += takeNotices();
    if (!parts.isEmpty())
        emit logTrouble(parts.join(u'\n'));
}

QStringList QuizSession::takeNotices() {
    return state_.log.takeNotices() + state_.records.takeNotices() + state_.problems.takeNotices();
}

QuizSession::RunWrite QuizSession::appendRun() {
    const QDateTime when = state_.now();
    const int type = choices_.type;
    const std::int32_t mon = state_.problemsSet;
    const std::int32_t sei = state_.rightAtFirstTry;
    const QString record = resultsRecord(when, state_.locale, type, sei, mon, state_.task);
    RunRecord row;
    row.when = QDateTime(when.date(),
                         QTime(when.time().hour(), when.time().minute(), when.time().second()));
    row.name = choices_.name;
    row.task = state_.task;
    row.type = type;
    row.mon = mon;
    row.sei = sei;
    row.score = quizScore(sei, mon);
    row.hints = state_.hintsShown;
    // The run ends whether or not the files take it: each keeps what it could
    // not write and writes it ahead of the next one.
    RunWrite w{state_.log.append(record, when),
               state_.records.append(QString::fromUtf8(runRecordRow(row)), when),
               state_.problems.flush(when)};
    state_.problemsSet = 0;
    state_.rightAtFirstTry = 0;
    state_.hintsShown = {};
    emit runLogged();
    return w;
}

void QuizSession::closeLog() {
    const QDateTime when = state_.now();
    const RunWrite w = state_.problemsSet > 0
                           ? appendRun()
                           : RunWrite{state_.log.flush(when), state_.records.flush(when),
                                      state_.problems.flush(when)};
    // Nothing comes after to take them: each file's trouble with the lines it
    // still holds, to be noted by hand.
    QStringList parts;
    const std::pair<const std::optional<QString> &, const ResultsLog &> files[] = {
        {w.log, state_.log}, {w.records, state_.records}, {w.problems, state_.problems}};
    for (const auto &[error, file] : files) {
        if (error)
            parts += unwrittenAtCloseMessage(*error, file.pendingRecords());
    }
    parts += takeNotices();
    if (!parts.isEmpty())
        emit logTrouble(parts.join(QStringLiteral("\n\n")));
}

// --- problems and the timer ---------------------------------------------------

void QuizSession::setProblem(ClockTime shown) {
    // Seeded afresh for every problem from the seed source, which a test can fix.
    QuizRandom random(state_.seed());
    if (choices_.task == QuizTask::Calculation)
        setProblem(shown, drawCalcProblem(choices_.type, random));
    else
        setProblem(shown, drawOffsets(shown, random));
}

ProblemOffsets QuizSession::drawOffsets(ClockTime shown, QuizRandom &random) const {
    const QuizTask task = choices_.task;
    if (choices_.repeatMissed && history_ && history_->name == choices_.name)
        return repeatMissedOffsets(task, choices_.type, shown, state_.lastProblemTime,
                                   missCounts(historyOf(*history_, task)), random);
    return task == QuizTask::SettingHands ? settingOffsets(choices_.type, shown, random)
                                          : problemOffsets(choices_.type, shown.fun, random);
}

void QuizSession::setProblem(ClockTime shown, ProblemOffsets offsets) {
    beginProblem(choices_.task == QuizTask::SettingHands ? QuizTask::SettingHands
                                                         : QuizTask::Reading);
    state_.lastProblemTime = problemTarget(shown, offsets);
    if (state_.task == QuizTask::SettingHands) {
        askForTarget(shown, offsets);
        return;
    }
    runHands(offsets);
}

void QuizSession::setProblem(ClockTime shown, const CalcProblem &problem) {
    beginProblem(QuizTask::Calculation);
    state_.calc = problem;
    // Its row keeps the right answer: the time, or the span as hours and minutes.
    const bool span = problem.kind == CalcKind::Span;
    state_.problem.span = span;
    state_.problem.asked =
        span ? ClockTime{problem.minutes / 60, problem.minutes % 60} : calcAnswerTime(problem);
    runHands(handOffsets(shown, calcHandsTime(problem)));
}

void QuizSession::beginProblem(QuizTask task) {
    state_.task = task;
    state_.calc.reset();
    state_.problem = ProblemRecord();
    state_.problem.task = state_.task;
    state_.problem.type = choices_.type;
    state_.problemSetAt = state_.now();
    state_.hour = 0;
    state_.minutes = 0;
    state_.open = true;
    setTyped(QString());
    emit problemSet();
    state_.earnsPoint = true;
    ++state_.problemsSet;
}

void QuizSession::runHands(ProblemOffsets steps) {
    state_.pendingHours = steps.hours;
    state_.pendingMinutes = steps.minutes;
    schedule(Phase::HandsRunning, 80);
}

void QuizSession::askForTarget(ClockTime shown, const ProblemOffsets &offsets) {
    // The hands stay where they are; a run left over from reading stops there.
    if (phase_ == Phase::HandsRunning)
        idle();
    state_.pendingHours = 0;
    state_.pendingMinutes = 0;
    state_.target = problemTarget(shown, offsets);
    state_.problem.asked = state_.target;
    emit targetChanged(settingPrompt(state_.target));
    // The target itself asks the question; a counted run also gives its number.
    emit promptChanged(choices_.openCount ? QString() : problemNumber());
}

QString QuizSession::problemNumber() const {
    return QStringLiteral("第") + QString::number(state_.problemsSet) + QStringLiteral("問");
}

void QuizSession::schedule(Phase phase, int intervalMs) {
    phase_ = phase;
    emit timerRequested(intervalMs);
}

void QuizSession::idle() {
    phase_ = Phase::Idle;
    emit timerStopped();
}

void QuizSession::tick(ClockTime shown) {
    switch (phase_) {
    case Phase::HandsRunning:
        runHandsTick(shown);
        break;
    case Phase::RightShown:
        rightAnswerShownTick(shown);
        break;
    case Phase::WrongShown:
        wrongAnswerShownTick();
        break;
    case Phase::TryAgain:
        tryAgainTick();
        break;
    case Phase::RunFinished:
        runFinishedTick();
        break;
    case Phase::ScoreShown:
        scoreShownTick();
        break;
    case Phase::Idle:
        // Nothing of the quiz is pending.
        emit timerStopped();
        break;
    }
}

void QuizSession::runHandsTick(ClockTime shown) {
    HandRun run{shown.ji, shown.fun, state_.pendingHours, state_.pendingMinutes};
    const bool arrived = stepHandRun(run);
    state_.pendingHours = run.hours;
    state_.pendingMinutes = run.minutes;
    if (arrived) {
        idle();
        // A problem closed by leaving the quiz asks nothing when its hands arrive.
        if (state_.calc) {
            if (state_.open)
                askCalc();
        } else {
            state_.problem.asked = ClockTime{run.ji, run.fun};
            if (state_.open) {
                emit promptChanged(choices_.openCount ? QStringLiteral("何時ですか")
                                                      : problemNumber());
                setKeypadPhase(KeypadPhase::Hours);
                emit sayRequested(QStringLiteral("なんじですか"));
            }
        }
        emit handStepsCleared();
    }
    // The window draws the hands at every step, the last one included.
    emit handsMoved(run.ji, run.fun);
}

void QuizSession::askCalc() {
    const CalcProblem &p = *state_.calc;
    // The question asks itself; a counted run gives its number above it.
    emit promptChanged(choices_.openCount ? QString() : problemNumber());
    emit targetChanged(calcQuestion(p));
    setKeypadPhase(KeypadPhase::Hours);
    emit calcAsked(p);
    emit sayRequested(calcQuestionReading(p));
}

bool QuizSession::spanAsked() const {
    return state_.calc && state_.calc->kind == CalcKind::Span;
}

void QuizSession::rightAnswerShownTick(ClockTime shown) {
    idle();
    emit promptChanged(QString());
    setTyped(QString());
    emit targetChanged(QString());
    emit marksHidden();
    emit calcPutAway();
    emit handStepsCleared();
    if (choices_.openCount)
        emit newProblemOffered();
    else if (choices_.count != QString::number(state_.problemsSet))
        setProblem(shown);
    else
        schedule(Phase::RunFinished, 5);
}

void QuizSession::wrongAnswerShownTick() {
    // The timer goes on at its 1500 ms to "もう一度".
    phase_ = Phase::TryAgain;
    emit promptChanged(QStringLiteral("ちがいます"));
    setTyped(QString());
    emit marksHidden();
    setKeypadPhase(KeypadPhase::Hours);
    state_.hour = 0;
    state_.minutes = 0;
    emit handStepsCleared();
    // Said with "ちがいます", and left until the child answers again.
    showHint();
}

void QuizSession::tryAgainTick() {
    idle();
    emit promptChanged(QStringLiteral("もう一度"));
}

void QuizSession::runFinishedTick() {
    // The timer runs on, now at 2000 ms, while the score shows.
    schedule(Phase::ScoreShown, 2000);
    emit scoreShown(quizScore(state_.rightAtFirstTry, state_.problemsSet));
    logRun();
}

void QuizSession::scoreShownTick() {
    idle();
    emit newProblemOffered();
}

// --- the answer ---------------------------------------------------------------

bool QuizSession::keypadLive() const {
    return state_.open && phase_ != Phase::HandsRunning && phase_ != Phase::WrongShown;
}

bool QuizSession::handsMovable() const {
    if (handsRunning())
        return false;
    // Setting them, the hands are the child's answer: they move only while a
    // problem waits for it.
    if (inQuizMode_ && choices_.task == QuizTask::SettingHands)
        return state_.open;
    return true;
}

void QuizSession::setTyped(const QString &text) {
    state_.typed = text;
    emit answerChanged(text);
}

void QuizSession::setKeypadPhase(KeypadPhase phase) {
    keypad_ = phase;
    emit keypadPhaseChanged(phase);
}

void QuizSession::typeDigit(int digit) {
    if (!keypadLive())
        return;
    // The answer line is the child's again.
    hideHint();
    if (keypad_ == KeypadPhase::Minutes) {
        const std::optional<std::int32_t> minutes = appendMinuteDigit(state_.minutes, digit);
        if (!minutes)
            return;
        state_.minutes = *minutes;
    }
    setTyped(state_.typed + QChar(u'0' + digit));
}

void QuizSession::typeUnit(ClockTime shown) {
    // A span's answer has keys of its own.
    if (!keypadLive() || spanAsked())
        return;
    hideHint();
    // Reading, the answer is marked against the hands as they stand, which
    // the child may have moved since they arrived; working out a time, against
    // the problem, whatever the child does with the hands to count.
    if (!state_.calc)
        state_.problem.asked = shown;
    if (keypad_ == KeypadPhase::Hours) {
        // Nothing typed, or no hour that fits: the key waits for a proper hour.
        const std::optional<std::int32_t> hour = readHour(state_.typed);
        if (!hour)
            return;
        state_.hour = *hour;
        setTyped(state_.typed + QStringLiteral("時"));
        const bool onTheHour = state_.calc ? calcAnswerOnTheHour(*state_.calc) : shown.fun == 0;
        if (!onTheHour) {
            setKeypadPhase(KeypadPhase::Minutes);
            state_.minutes = 0;
            return;
        }
        state_.minutes = 0;
        markTyped(shown, false);
        return;
    }
    setTyped(state_.typed + QStringLiteral("分"));
    markTyped(shown, true);
}

void QuizSession::markTyped(ClockTime shown, bool withMinutes) {
    const std::int32_t h = state_.hour;
    const std::int32_t m = state_.minutes;
    if (state_.calc) {
        markAnswer(judgeCalc(*state_.calc, h, m, withMinutes), calcHint(*state_.calc, h, m),
                   ClockTime{h, m});
        return;
    }
    markAnswer(withMinutes ? judgeWithMinutes(shown.ji, shown.fun, h, m) : judgeHour(shown.ji, h),
               readingHint(shown, h, m), ClockTime{h, m});
}

void QuizSession::typeHalfPast(ClockTime shown) {
    // 半 is the minutes as a whole: it follows the hour and no minute digit.
    if (!keypadLive() || spanAsked() || keypad_ != KeypadPhase::Minutes ||
        !state_.typed.endsWith(QStringLiteral("時")))
        return;
    hideHint();
    state_.minutes = 30;
    setTyped(state_.typed + QStringLiteral("半"));
    markTyped(shown, true);
}

void QuizSession::typeSpanHours() {
    if (!keypadLive() || !spanAsked() || keypad_ != KeypadPhase::Hours)
        return;
    const std::optional<std::int32_t> hours = readHour(state_.typed);
    if (!hours)
        return;
    hideHint();
    state_.hour = *hours;
    state_.minutes = 0;
    setTyped(state_.typed + QStringLiteral("時間"));
    if (calcAnswerOnTheHour(*state_.calc)) {
        markTyped({}, false);
        return;
    }
    setKeypadPhase(KeypadPhase::Minutes);
}

void QuizSession::typeSpanMinutes() {
    if (!keypadLive() || !spanAsked())
        return;
    if (keypad_ == KeypadPhase::Hours) {
        // Minutes alone: the digits typed so far are they.
        const std::optional<std::int32_t> minutes = readHour(state_.typed);
        if (!minutes)
            return;
        state_.hour = 0;
        state_.minutes = *minutes;
    }
    hideHint();
    setTyped(state_.typed + QStringLiteral("分"));
    markTyped({}, true);
}

void QuizSession::deleteLast() {
    if (!keypadLive())
        return;
    hideHint();
    QString trail = state_.typed;
    if (trail.endsWith(QStringLiteral("時間"))) {
        // The unit goes as one key put it.
        setKeypadPhase(KeypadPhase::Hours);
        state_.minutes = 0;
        trail.chop(1);
    } else if (trail.endsWith(QStringLiteral("時"))) {
        setKeypadPhase(KeypadPhase::Hours);
        state_.minutes = 0;
    }
    trail.chop(1);
    setTyped(trail);
    state_.minutes /= 10;
}

void QuizSession::answerWithHands(ClockTime set) {
    if (!keypadLive())
        return;
    markAnswer(judgeSetting(set, state_.target), settingHint(set, state_.target), set);
}

void QuizSession::markAnswer(AnswerMark mark, const Hint &hint, ClockTime answer) {
    hideHint();
    state_.hint = mark.right ? Hint() : hint;
    state_.problem.answers.append(answer);
    emit markShown(mark.right, mark.leftUnits);
    if (mark.right) {
        if (state_.earnsPoint)
            ++state_.rightAtFirstTry;
        state_.open = false;
        recordProblem();
    } else {
        state_.earnsPoint = false;
    }
    emit sayRequested(mark.right ? QStringLiteral("せいかい") : QStringLiteral("ちがうよ"));
    // An answer given while "ちがいます" still waits finds the timer running at
    // 1500 ms; stopping it first gives the new mark its whole time.
    emit timerStopped();
    schedule(mark.right ? Phase::RightShown : Phase::WrongShown, 1500);
}

void QuizSession::recordProblem() {
    ProblemRecord &p = state_.problem;
    const QDateTime when = state_.now();
    p.when = QDateTime(when.date(),
                       QTime(when.time().hour(), when.time().minute(), when.time().second()));
    p.name = choices_.name;
    p.rightAtFirstTry = state_.earnsPoint;
    p.seconds = static_cast<std::int32_t>(std::max<qint64>(0, state_.problemSetAt.secsTo(when)));
    // Said with the run's record: a message now would stop the child at every
    // problem. A row refused here stays pending and goes ahead of the next one.
    [[maybe_unused]] const std::optional<QString> error =
        state_.problems.append(QString::fromUtf8(problemRecordRow(p)), when);
    // The next draws know of it at once, without reading the file again.
    if (history_)
        addToHistory(*history_, p);
}

void QuizSession::showHint() {
    if (state_.hint.isEmpty() || !choices_.hints)
        return;
    // Counted as it shows: a hint left off, or none for the mistake, is not
    // one. The run's record counts the kinds it has columns for.
    if (const int kind = static_cast<int>(state_.hint.kind); kind < kHintKindCount)
        ++state_.hintsShown[static_cast<std::size_t>(kind)];
    state_.problem.hints.append(state_.hint.kind);
    emit hintShown(state_.hint.text);
}

void QuizSession::hideHint() {
    emit hintHidden();
}
