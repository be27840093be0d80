// SPDX-License-Identifier: GPL-3.0-or-later
// A quiz run: setting a problem, and the quiz's timer, one step a tick, for the
// hands' run to it and for what follows a mark.
#include "app/form1.h"

#include "elapsed/elapsed_tracker.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/spaced_label.h"
#include "platform/timer.h"
#include "quiz/answer.h"
#include "quiz/problem.h"
#include "quiz/setting_hands.h"

#include <QCheckBox>
#include <QPushButton>

void TForm1::Button16Click() {
    mondai();
    Button16->hide();
}

void TForm1::mondai() {
    // Seeded afresh for every problem from the seed source, which a test can fix.
    QuizRandom random(quiz.seed());
    quiz.task = quizTask();
    const ProblemOffsets offsets = quiz.task == QuizTask::SettingHands
                                       ? settingOffsets(RadioGroup2->itemIndex(), {ji, fun}, random)
                                       : problemOffsets(RadioGroup2->itemIndex(), fun, random);
    quiz.hour = 0;
    quiz.minutes = 0;
    quiz.open = true;
    Label2->setCaption(QString());
    coverReadout();
    katen = true;
    ++mon;
    if (quiz.task == QuizTask::SettingHands) {
        askForTarget(offsets);
        return;
    }
    quiz.pendingHours = offsets.hours;
    quiz.pendingMinutes = offsets.minutes;
    startQuizTimer(kHandsRunning, 80);
}

bool TForm1::quizHandsRunning() const {
    return Timer1->Tag == kHandsRunning && Timer1->enabled();
}

void TForm1::Timer1Timer() {
    switch (Timer1->Tag) {
    case kHandsRunning:
        runHandsTick();
        break;
    case kRightShown:
        rightAnswerShownTick();
        break;
    case kWrongShown:
        wrongAnswerShownTick();
        break;
    case kTryAgain:
        tryAgainTick();
        break;
    case kRunFinished:
        runFinishedTick();
        break;
    case kScoreShown:
        scoreShownTick();
        break;
    default:
        // Nothing of the quiz is pending.
        Timer1->setEnabled(false);
        break;
    }
}

void TForm1::startQuizTimer(QuizStep step, int intervalMs) {
    Timer1->Tag = step;
    Timer1->setInterval(intervalMs);
    Timer1->setEnabled(true);
}

void TForm1::stopQuizTimer() {
    Timer1->setEnabled(false);
    Timer1->setInterval(5);
    Timer1->Tag = kQuizIdle;
}

void TForm1::runHandsTick() {
    HandRun run{ji, fun, quiz.pendingHours, quiz.pendingMinutes};
    const bool arrived = stepHandRun(run);
    ji = run.ji;
    fun = run.fun;
    quiz.pendingHours = run.hours;
    quiz.pendingMinutes = run.minutes;
    if (arrived) {
        stopQuizTimer();
        // A problem closed by leaving the quiz asks nothing when its hands arrive.
        if (quiz.open) {
            Label1->setCaption(CheckBox4->isChecked()
                                   ? QStringLiteral("何時ですか")
                                   : QStringLiteral("第") + QString::number(mon) +
                                         QStringLiteral("問"));
            Button14->setText(QStringLiteral("時"));
            speak(QStringLiteral("なんじですか"));
        }
        mji = 0;
        elapsed->resetCount();
    }
    CreateClock();
}

void TForm1::rightAnswerShownTick() {
    stopQuizTimer();
    Label1->setCaption(QString());
    Label2->setCaption(QString());
    Label7->setCaption(QString());
    Image5->hide();
    mji = 0;
    elapsed->resetCount();
    if (CheckBox4->isChecked())
        Button16->show();
    else if (Edit1->text() != QString::number(mon))
        mondai();
    else
        startQuizTimer(kRunFinished, 5);
}

void TForm1::wrongAnswerShownTick() {
    // The timer goes on at its 1500 ms to "もう一度".
    Timer1->Tag = kTryAgain;
    Label1->setCaption(QStringLiteral("ちがいます"));
    Label2->setCaption(QString());
    Image6->hide();
    Button14->setText(QStringLiteral("時"));
    quiz.hour = 0;
    quiz.minutes = 0;
    mji = 0;
    elapsed->resetCount();
    // Said with "ちがいます", and left until the child answers again.
    showHint();
}

void TForm1::tryAgainTick() {
    stopQuizTimer();
    Label1->setCaption(QStringLiteral("もう一度"));
}

void TForm1::runFinishedTick() {
    Timer1->setInterval(2000);
    Timer1->Tag = kScoreShown;
    Label2->setCaption(QString::number(quizScore(sei, mon)) + QStringLiteral("点です"));
    hozon();
}

void TForm1::scoreShownTick() {
    stopQuizTimer();
    Button16->show();
}
