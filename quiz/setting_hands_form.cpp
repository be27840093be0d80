// SPDX-License-Identifier: GPL-3.0-or-later
// Setting the hands: the quiz gives a time in words, the child sets the hands
// to it and presses "できた".
#include "app/form1.h"

#include "platform/label.h"
#include "platform/radio_group.h"
#include "platform/spaced_label.h"
#include "platform/timer.h"
#include "quiz/hints.h"

#include <QCheckBox>
#include <QPushButton>

void TForm1::wireSettingHands() {
    connect(RadioGroup5, &RadioGroup::changed, this, &TForm1::RadioGroup5Click);
    connect(Button17, &QPushButton::clicked, this, &TForm1::Button17Click);
}

QuizTask TForm1::quizTask() const {
    return RadioGroup5->itemIndex() == 1 ? QuizTask::SettingHands : QuizTask::Reading;
}

void TForm1::showQuizTask() {
    const bool setting = quizTask() == QuizTask::SettingHands;
    for (QPushButton *key : digitKeys())
        key->setVisible(!setting);
    Button14->setVisible(!setting);
    Button15->setVisible(!setting);
    Button17->setVisible(setting);
    Label7->setVisible(setting);
}

void TForm1::RadioGroup5Click() {
    showQuizTask();
    // A run is of one task: changed during the quiz, the run so far is logged
    // and the panel waits for a problem of the new task.
    if (RadioGroup3->itemIndex() != 2)
        return;
    quizLeave();
    if (mon > 0)
        hozon();
    mon = 0;
    sei = 0;
    quizEnter();
}

void TForm1::askForTarget(const ProblemOffsets &offsets) {
    // The hands stay where they are; a run left over from reading stops there.
    if (Timer1->Tag == kHandsRunning)
        stopQuizTimer();
    quiz.pendingHours = 0;
    quiz.pendingMinutes = 0;
    quiz.target = problemTarget({ji, fun}, offsets);
    Label7->setCaption(settingPrompt(quiz.target));
    // The target itself asks the question; a counted run also gives its number.
    Label1->setCaption(CheckBox4->isChecked()
                           ? QString()
                           : QStringLiteral("第") + QString::number(mon) + QStringLiteral("問"));
}

void TForm1::Button17Click() {
    if (!keypadLive())
        return;
    const ClockTime set{ji, fun};
    markAnswer(judgeSetting(set, quiz.target), settingHint(set, quiz.target));
}

bool TForm1::handsMovable() const {
    if (quizHandsRunning())
        return false;
    // Setting them, the hands are the child's answer: they move only while a
    // problem waits for it.
    if (RadioGroup3->itemIndex() == 2 && quizTask() == QuizTask::SettingHands)
        return quiz.open;
    return true;
}
