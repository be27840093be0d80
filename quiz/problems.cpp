// Setting a problem and running the hands to it.
#include "app/form1.h"

#include "platform/label.h"
#include "platform/radio_group.h"
#include "platform/timer.h"
#include "quiz/problem.h"

#include <QCheckBox>
#include <QPushButton>

void TForm1::Button16Click() {
    mondai();
    Button16->hide();
}

void TForm1::mondai() {
    // Seeded afresh for every problem from the seed source, which a test can fix.
    QuizRandom random(quiz.seed());
    const ProblemOffsets offsets = problemOffsets(RadioGroup2->itemIndex(), fun, random);
    quiz.pendingHours = offsets.hours;
    quiz.pendingMinutes = offsets.minutes;
    quiz.hour = 0;
    quiz.minutes = 0;
    quiz.open = true;
    Label2->setCaption(QString());
    katen = true;
    ++mon;
    Timer1->Tag = 2;
    Timer1->setInterval(80);
    Timer1->setEnabled(true);
}

bool TForm1::quizHandsRunning() const {
    return Timer1->Tag == 2 && Timer1->enabled();
}

void TForm1::runHandsTick() {
    HandRun run{ji, fun, quiz.pendingHours, quiz.pendingMinutes};
    const bool arrived = stepHandRun(run);
    ji = run.ji;
    fun = run.fun;
    quiz.pendingHours = run.hours;
    quiz.pendingMinutes = run.minutes;
    if (arrived) {
        Timer1->setEnabled(false);
        Timer1->Tag = 0;
        Timer1->setInterval(5);
        // A problem closed by leaving the quiz asks nothing when its hands arrive.
        if (quiz.open) {
            Label1->setCaption(CheckBox4->isChecked()
                                   ? QStringLiteral("何時ですか")
                                   : QStringLiteral("第") + QString::number(mon) +
                                         QStringLiteral("問"));
            Button14->setText(QStringLiteral("時"));
        }
        mji = 0;
        mfun = 0;
    }
    CreateClock();
}

void TForm1::Timer1Timer() {
    switch (Timer1->Tag) {
    case 2:
        runHandsTick();
        break;
    case 3:
        rightAnswerShownTick();
        break;
    case 4:
        wrongAnswerShownTick();
        break;
    case 5:
        tryAgainTick();
        break;
    case 6:
        runFinishedTick();
        break;
    case 7:
        scoreShownTick();
        break;
    default:
        // Nothing of the quiz is pending.
        Timer1->setEnabled(false);
        break;
    }
}
