// SPDX-License-Identifier: GPL-3.0-or-later
// The mode switch: which boxes each mode shows.
#include "app/form1.h"

#include "platform/label.h"
#include "platform/panel.h"
#include "platform/radio_group.h"
#include "quiz/quiz_session.h"

#include <QCheckBox>

void TForm1::RadioGroup3Click() {
    switch (RadioGroup3->itemIndex()) {
    case 0: // show the time
        Panel5->hide();
        Panel6->hide();
        Label6->hide();
        RadioGroup4->hide();
        Panel2->setVisible(CheckBox1->isChecked());
        quizSession->leave();
        bringStartMarkerBack();
        quizSession->logRunSoFar();
        break;
    case 1: // show elapsed time
        Panel2->show();
        Panel5->hide();
        Panel6->show();
        Label6->show();
        RadioGroup4->show();
        quizSession->leave();
        bringStartMarkerBack();
        quizSession->logRunSoFar();
        break;
    case 2: // time quiz
        Panel2->hide();
        Panel5->show();
        Panel6->hide();
        Label6->hide();
        RadioGroup4->hide();
        quizSession->enter();
        putStartMarkerAway();
        break;
    default:
        break;
    }
    // The shaded time shows in the elapsed mode only.
    sectorChanged();
}
