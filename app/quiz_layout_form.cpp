// SPDX-License-Identifier: GPL-3.0-or-later
// Laying out the quiz panel from its unit.
#include "app/form1.h"

#include "manipulation/quiz_layout.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/spaced_label.h"
#include "quiz/quiz_panel.h"

#include <QPushButton>

void TForm1::mresize() {
    const QuizLayout l = quizLayout(msize);
    Panel5->resize(l.panel);
    Label1->move(l.label1);
    Label1->setFontPoints(l.label1Points);
    Label2->move(l.label2);
    Label2->setFontPoints(l.label2Points);
    const std::array<QPushButton *, 10> keys = digitKeys();
    for (std::size_t d = 0; d < keys.size(); ++d) {
        keys[d]->setGeometry(l.digitKeys[d]);
        setFontPoints(keys[d], l.keyPoints);
    }
    Button14->setGeometry(l.hourMinuteKey);
    setFontPoints(Button14, l.keyPoints);
    Button15->setGeometry(l.deleteKey);
    setFontPoints(Button15, l.keyPoints);
    Button16->setGeometry(l.newProblemKey);
    setFontPoints(Button16, l.keyPoints);
    HanKey->setGeometry(l.hanKey);
    setFontPoints(HanKey, l.keyPoints);
    Label7->setGeometry(l.target);
    Label7->setFontPoints(l.targetPoints);
    Button17->setGeometry(l.doneKey);
    setFontPoints(Button17, l.doneKeyPoints);
    Label8->setFontPoints(l.hintPoints);
    // The marks go back to their places, hidden, until the next answer is marked.
    Image5->setGeometry(l.circle);
    Image5->hide();
    Image6->setGeometry(l.tick);
    Image6->hide();
    // Reading, the hint takes the answer line, empty while it waits; setting the
    // hands, the room the keypad leaves.
    Label8->setGeometry(quizPanel->chosenTask() == QuizTask::SettingHands ? l.settingHint
                                                                          : l.readingHint);
}
