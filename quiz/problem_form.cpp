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
    startQuizTimer(kHandsRunning, 80);
}

bool TForm1::quizHandsRunning() const {
    return Timer1->Tag == kHandsRunning && Timer1->enabled();
}
