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
    SpanHoursKey->setGeometry(l.spanHoursKey);
    setFontPoints(SpanHoursKey, l.spanHoursKeyPoints);
    SpanMinutesKey->setGeometry(l.spanMinutesKey);
    setFontPoints(SpanMinutesKey, l.keyPoints);
    Button17->setGeometry(l.doneKey);
    setFontPoints(Button17, l.doneKeyPoints);
    // The marks go back to their places, hidden, until the next answer is marked.
    Image5->setGeometry(l.circle);
    Image5->hide();
    Image6->setGeometry(l.tick);
    Image6->hide();
    // The answer line, the target or question and the hint, where the task wants them.
    quizPanel->placeTaskLines();
}
