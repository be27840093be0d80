// SPDX-License-Identifier: GPL-3.0-or-later
// The settings bar wired to the window, and the pointer on the window's own
// surface, which brings the bar down from the top edge.
#include "app/form1.h"

#include "app/settings_bar.h"
#include "elapsed/elapsed_tracker.h"
#include "manipulation/hand_drag.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

void TForm1::wireBar() {
    SettingsBar::Controls c;
    c.bar = Panel1;
    c.tabs = PageControl1;
    c.firstTab = TabSheet1;
    c.pages = {TabSheet1, TabSheet2, TabSheet3};
    c.laterControls = {ReadingCheck, SpeakCheck, CoverCheck, HalfDayCheck, SectorCheck,
                       RadioGroup5,  CheckBox5,  NameLabel,  NameEdit};
    c.laterControls << NowButton << RunCheck << RunSpeed;
    c.showReadout = CheckBox1;
    c.hourNumerals = CheckBox2;
    c.dialFixed = CheckBox3;
    c.minuteNumbers = RadioGroup1;
    c.buttonCorner = RadioGroup4;
    c.hourSwatch = Panel3;
    c.minuteSwatch = Panel4;
    c.hourColourKey = Button2;
    c.minuteColourKey = Button3;
    c.colours = ColorDialog1;
    settingsBar = new SettingsBar(c, this);
    connect(settingsBar, &SettingsBar::cornerChanged, this, &TForm1::RadioGroup4Click);
    connect(settingsBar, &SettingsBar::readoutShownChanged, Panel2, &QWidget::setVisible);
    connect(settingsBar, &SettingsBar::dialOptionsChanged, this, [this] {
        // During start-up the pictures do not have their final size yet.
        if (starting)
            return;
        syoki();
        CreateClock();
    });
    // CheckBox4 has no handler here: the quiz panel passes it on to the quiz.
}

void TForm1::mouseMoveEvent(QMouseEvent *event) {
    // Only moves over the window's own surface count, or any move while a press
    // there holds the pointer; Qt also passes up moves that a control ignores.
    const QPoint pos = event->position().toPoint();
    if (!surfaceHeld && childAt(pos) != nullptr)
        return;
    surfaceMoves.move(event);
}

void TForm1::mousePressEvent(QMouseEvent *event) {
    surfaceMoves.press(event);
    // Qt also passes up presses that a control ignores; those are not the window's.
    if (childAt(event->position().toPoint()) == nullptr)
        surfaceHeld = true;
}

void TForm1::mouseReleaseEvent(QMouseEvent *event) {
    surfaceMoves.flush();
    // The hold ends with the last button, as Qt's pointer grab does.
    if (event->buttons() == Qt::NoButton)
        surfaceHeld = false;
}

void TForm1::FormMouseMove(int, int Y) {
    barPointerMoved(Y);
}

void TForm1::barPointerMoved(int Y) {
    settingsBar->pointerMoved(Y);
}

void TForm1::RadioGroup4Click() {
    Panel6->move(
        startButtonLeft(RadioGroup4->itemIndex(), Image3->x(), Image3->width(), Panel6->width()),
        Panel6->y());
    elapsed->placeHours(size);
}
