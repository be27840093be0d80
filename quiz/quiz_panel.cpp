// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quiz_panel.h"

#include "manipulation/quiz_layout.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/message.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/spaced_label.h"
#include "platform/timer.h"
#include "quiz/quiz_session.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

// Connects the controls and the session in both directions. The hands' time is asked for at each
// press or tick, so the session gets what the clock shows at that moment. finishedName must be set
// before the first passOnChoices, which reads it.
QuizPanel::QuizPanel(const Controls &controls, QuizSession *quizSession, QWidget *parentWindow,
                     std::function<ClockTime()> handsShown,
                     std::function<std::int32_t()> layoutUnit)
    : QObject(parentWindow)
    , c(controls)
    , session(quizSession)
    , window(parentWindow)
    , hands(std::move(handsShown))
    , unit(std::move(layoutUnit)) {
    // What the child presses, to the session; the digit keys by their digit.
    for (int d = 0; d < 10; ++d)
        connect(c.digitKeys[static_cast<std::size_t>(d)], &QPushButton::clicked, this,
                [this, d] { session->typeDigit(d); });
    connect(c.unitKey, &QPushButton::clicked, this, [this] { session->typeUnit(hands()); });
    connect(c.deleteKey, &QPushButton::clicked, session, &QuizSession::deleteLast);
    connect(c.newProblemKey, &QPushButton::clicked, this, [this] {
        // The key is hidden after this call, so it ends up hidden even if newProblemOffered showed
        // it meanwhile.
        session->setProblem(hands());
        c.newProblemKey->hide();
    });
    connect(c.doneKey, &QPushButton::clicked, this, [this] { session->answerWithHands(hands()); });
    connect(c.hanKey, &QPushButton::clicked, this, [this] { session->typeHalfPast(hands()); });
    connect(c.spanHoursKey, &QPushButton::clicked, session, &QuizSession::typeSpanHours);
    connect(c.spanMinutesKey, &QPushButton::clicked, session, &QuizSession::typeSpanMinutes);
    connect(c.han, &QCheckBox::toggled, this, &QuizPanel::showTask);
    connect(c.timer, &Timer::timeout, this, [this] { session->tick(hands()); });

    // The choices, as they are now and whenever one changes.
    finishedName = c.name->text();
    passOnChoices();
    connect(c.problemTimes, &RadioGroup::changed, this, &QuizPanel::passOnChoices);
    connect(c.count, &QLineEdit::textChanged, this, &QuizPanel::passOnChoices);
    connect(c.openCount, &QCheckBox::toggled, this, &QuizPanel::passOnChoices);
    connect(c.hints, &QCheckBox::toggled, this, &QuizPanel::passOnChoices);
    connect(c.repeatMissed, &QCheckBox::toggled, this, &QuizPanel::passOnChoices);
    // The name counts once it is typed: at Enter or when the field lets the
    // keyboard go, not at each letter, which would make a child of every
    // name on the way. A name the program puts there counts at once.
    connect(c.name, &QLineEdit::textEdited, this, [this] { typingName = true; });
    connect(c.name, &QLineEdit::editingFinished, this, &QuizPanel::nameFinished);
    // Qt sends textEdited before textChanged, so typingName is already true for a typed change,
    // and only a change made by the program goes on from here.
    connect(c.name, &QLineEdit::textChanged, this, [this] {
        if (!typingName)
            nameFinished();
    });
    connect(c.task, &RadioGroup::changed, this, &QuizPanel::taskChosen);
    // The problem count takes digits only; Backspace empties it.
    connect(c.count, &Edit::keyPress, this, [](QChar &key) {
        if (key < u'0' || key > u'9')
            key = QChar();
    });
    // Code 8 is Backspace. It is below '0', so the filter above turns it away too; clearing the
    // field sends the new choices through textChanged.
    connect(c.count, &Edit::keyDown, this, [this](int &key) {
        if (key == 8)
            c.count->clear();
    });
    // Composed input would reach the field past the key filter.
    c.count->setAttribute(Qt::WA_InputMethodEnabled, false);

    // What the session says, on the panel.
    connect(session, &QuizSession::promptChanged, c.prompt, &Label::setCaption);
    connect(session, &QuizSession::answerChanged, c.answer, &Label::setCaption);
    connect(session, &QuizSession::targetChanged, c.target, &SpacedLabel::setCaption);
    connect(session, &QuizSession::keypadPhaseChanged, this, [this](QuizSession::KeypadPhase p) {
        c.unitKey->setText(p == QuizSession::KeypadPhase::Hours ? QStringLiteral("時")
                                                                : QStringLiteral("分"));
    });
    connect(session, &QuizSession::markShown, this, &QuizPanel::showMark);
    connect(session, &QuizSession::marksHidden, this, [this] {
        c.circle->hide();
        c.tick->hide();
    });
    connect(session, &QuizSession::hintShown, this, &QuizPanel::showHint);
    connect(session, &QuizSession::hintHidden, c.hint, &QWidget::hide);
    connect(session, &QuizSession::scoreShown, this, [this](std::int32_t points) {
        c.answer->setCaption(QString::number(points) + QStringLiteral("点です"));
    });
    connect(session, &QuizSession::newProblemOffered, c.newProblemKey, &QWidget::show);
    connect(session, &QuizSession::calcAsked, this, [this](const CalcProblem &p) {
        // Set before showTask, which reads it to choose between the unit key and the two span
        // keys.
        spanAsked = p.kind == CalcKind::Span;
        showTask();
    });
    connect(session, &QuizSession::calcPutAway, this, [this] {
        spanAsked = false;
        showTask();
    });
    connect(session, &QuizSession::timerRequested, this, [this](int intervalMs) {
        c.timer->setInterval(intervalMs);
        c.timer->setEnabled(true);
    });
    connect(session, &QuizSession::timerStopped, this, [this] {
        c.timer->setEnabled(false);
        c.timer->setInterval(5);
    });
    connect(session, &QuizSession::logTrouble, this,
            [this](const QString &message) { showMessage(window, message, MessageKind::Warning); });
    connect(session, &QuizSession::missedHistoryWanted, this, &QuizPanel::readHistory);
    // The watcher belongs to the panel's thread, so the session gets the result there and not on
    // the pool's thread.
    connect(&history, &QFutureWatcherBase::finished, this,
            [this] { session->setMissedHistory(history.result()); });
}

// Blocks until the reading the watcher holds, the newest, has ended; with none begun it returns at
// once. Earlier readings were given only a copy of the name.
QuizPanel::~QuizPanel() {
    history.waitForFinished();
}

// setFuture takes the watcher off an earlier reading, so `finished` comes for the newest one. The
// name is copied for the thread, so the reference need not outlive this call.
void QuizPanel::readHistory(const QString &name) {
    // A reading begun before runs to its end; the session takes only the
    // newest child's.
    history.setFuture(QtConcurrent::run(readMissedHistory, name));
}

// An index other than 1 or 2 counts as reading.
QuizTask QuizPanel::chosenTask() const {
    switch (c.task->itemIndex()) {
    case 1:
        return QuizTask::SettingHands;
    case 2:
        return QuizTask::Calculation;
    default:
        return QuizTask::Reading;
    }
}

// Sends all the choices together, whichever one changed. The name is the finished one, not the
// field's text, so ticking a box while a name is half typed does not pass on the half.
void QuizPanel::passOnChoices() {
    QuizChoices choices;
    choices.type = c.problemTimes->itemIndex();
    choices.task = chosenTask();
    choices.openCount = c.openCount->isChecked();
    choices.count = c.count->text();
    choices.hints = c.hints->isChecked();
    choices.name = finishedName;
    choices.repeatMissed = c.repeatMissed->isChecked();
    session->setChoices(choices);
}

// Can run with the name unchanged, as Enter in an untouched field also ends the editing. Clearing
// typingName lets later changes by the program count at once again.
void QuizPanel::nameFinished() {
    typingName = false;
    finishedName = c.name->text();
    session->changeName(finishedName);
}

// The choices go first, so that the session already has the new task when changeTask runs and the
// panel already shows the keys for it.
void QuizPanel::taskChosen() {
    passOnChoices();
    showTask();
    session->changeTask();
}

// Works out the answer keys anew from the task, spanAsked and はん, so it can be called after a
// change to any of them. Setting the hands leaves only できた of these keys; a span puts 「時間」 and 「分」
// in place of the unit key and hides 「半」.
void QuizPanel::showTask() {
    const QuizTask task = chosenTask();
    const bool setting = task == QuizTask::SettingHands;
    const bool span = spanAsked && task == QuizTask::Calculation;
    for (QPushButton *key : c.digitKeys)
        key->setVisible(!setting);
    c.unitKey->setVisible(!setting && !span);
    c.deleteKey->setVisible(!setting);
    c.hanKey->setVisible(!setting && !span && c.han->isChecked());
    c.spanHoursKey->setVisible(span);
    c.spanMinutesKey->setVisible(span);
    c.doneKey->setVisible(setting);
    c.target->setVisible(task != QuizTask::Reading);
    placeTaskLines();
}

// The layout is taken afresh from the unit at each call, so a new unit takes effect only when this
// runs again. Reading and setting the hands share the places of the answer and the target; only
// the hint's differs.
void QuizPanel::placeTaskLines() {
    const QuizLayout l = quizLayout(unit());
    const QuizTask task = chosenTask();
    const bool calc = task == QuizTask::Calculation;
    c.answer->move(calc ? l.calcAnswer : l.label2);
    c.answer->setFontPoints(calc ? l.calcAnswerPoints : l.label2Points);
    c.target->setGeometry(calc ? l.calcQuestion : l.target);
    c.target->setFontPoints(calc ? l.calcQuestionPoints : l.targetPoints);
    // Reading, the hint takes the answer line, empty while it waits; setting the
    // hands, the room the keypad leaves.
    c.hint->setGeometry(calc                             ? l.calcHint
                        : task == QuizTask::SettingHands ? l.settingHint
                                                         : l.readingHint);
    c.hint->setFontPoints(calc ? l.calcHintPoints : l.hintPoints);
}

// Moves the mark sideways only: 3 units at a unit of 8 put its left edge at 24, and its height
// stays. The other mark is not hidden here; marksHidden hides both.
void QuizPanel::showMark(bool right, std::int32_t leftUnits) {
    Picture *mark = right ? c.circle : c.tick;
    mark->move(leftUnits * unit(), mark->y());
    mark->show();
}

void QuizPanel::showHint(const QString &text) {
    // Placed again before it shows, so the hint gets the room of the task chosen now, at the
    // present unit.
    placeTaskLines();
    c.hint->setCaption(text);
    c.hint->show();
}
