// SPDX-License-Identifier: GPL-3.0-or-later
// The hint that names the mistake of a wrong answer.
#include "app/form1.h"

#include "manipulation/quiz_layout.h"
#include "platform/spaced_label.h"

#include <QCheckBox>

void TForm1::showHint() {
    if (quiz.hint.isEmpty() || !CheckBox5->isChecked())
        return;
    const QuizLayout l = quizLayout(msize);
    Label8->setGeometry(quizTask() == QuizTask::SettingHands ? l.settingHint : l.readingHint);
    Label8->setCaption(quiz.hint.text);
    // Counted as it shows: a hint left off, or none for the mistake, is not one.
    ++quiz.hintsShown[static_cast<std::size_t>(quiz.hint.kind)];
    Label8->show();
}

void TForm1::hideHint() {
    Label8->hide();
}
