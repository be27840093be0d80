// SPDX-License-Identifier: GPL-3.0-or-later
// The settings bar wired to the window, and the pointer on the window's own
// surface, which brings the bar down from the top edge.
#include "app/form1.h"

#include "app/bar_lock.h"
#include "app/settings_bar.h"
#include "elapsed/elapsed_tracker.h"
#include "manipulation/hand_drag.h"
#include "manipulation/hand_keys_input.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace {
// Long enough to read twice, short enough not to stay in a lesson's way.
constexpr int kWelcomeMs = 8000;
} // namespace

void TForm1::wireBar() {
    SettingsBar::Controls c;
    c.bar = Panel1;
    c.tabs = PageControl1;
    c.firstTab = TabSheet1;
    c.pages = {TabSheet1, TabSheet2, TabSheet3};
    c.laterControls = {LockCheck,   ReadingCheck, SpeakCheck, CoverCheck, HalfDayCheck, SectorCheck,
                       RadioGroup5, CheckBox5,    NameLabel,  NameEdit,   PrintButton,  HanCheck};
    c.laterControls << NowButton << RunCheck << RunSpeed << RepeatMissedCheck;
    // Both say which problems the quiz asks; where the tab is narrow they
    // share a column, which leaves the name its room.
    c.stackedUnder = {{RepeatMissedCheck, CheckBox4}};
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

    barLock = new BarLock(
        this, LockCheck, [this] { return settingsBar->parked(); },
        [this] { return settingsBar->measures(); });
    connect(barLock, &BarLock::passed, this, [this](bool byKeys) { settingsBar->open(byKeys); });
    // The bar's keys work whichever control holds the keyboard.
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_F10), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)}) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &TForm1::barKeysPressed);
    }
    connect(qApp, &QApplication::focusChanged, this, &TForm1::barKeyboardChanged);
    connect(settingsBar, &SettingsBar::parkedAgain, this, &TForm1::barKeyboardChanged);
    connect(settingsBar, &SettingsBar::comingDown, this, [this] {
        barKeyboardChanged();
        // Once the teacher has found the bar, the first start's line has done its work.
        WelcomeLabel->hide();
    });
}

void TForm1::barKeysPressed() {
    if (!settingsBar->parked()) {
        settingsBar->close();
        return;
    }
    if (barLock->engaged())
        barLock->ask(true);
    else
        settingsBar->open(true);
}

void TForm1::barKeyboardChanged() {
    // While the bar is down and one of its controls holds the keyboard, the
    // arrows choose in a group and go along the tabs; elsewhere, and once the
    // bar is away, they move the hands.
    if (handKeys)
        handKeys->setActive(settingsBar->parked() || !settingsBar->hasKeyboard());
}

void TForm1::lockForThisRun() {
    barLock->lockForThisRun();
    WelcomeLabel->hide();
}

void TForm1::welcome() {
    // A locked clock shows the children nothing of the way to the bar.
    if (!firstStart || barLock->engaged())
        return;
    // Under the top edge it speaks of, in the middle, clear of the readout
    // box in its first place.
    WelcomeLabel->setFontPoints(std::max(12, size / 54));
    WelcomeLabel->setMargin(std::max(4, size / 120));
    const QSize hint = WelcomeLabel->sizeHint();
    WelcomeLabel->setGeometry((width() - hint.width()) / 2, size / 20, hint.width(), hint.height());
    QPalette pal = WelcomeLabel->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Window, QColor(40, 40, 40));
    WelcomeLabel->setPalette(pal);
    WelcomeLabel->setAutoFillBackground(true);
    WelcomeLabel->raise();
    WelcomeLabel->show();
    QTimer::singleShot(kWelcomeMs, WelcomeLabel, &QWidget::hide);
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
    // The lock watches the top edge itself for the teacher's hold.
    if (barLock->engaged() && settingsBar->parked())
        return;
    settingsBar->pointerMoved(Y);
}

void TForm1::RadioGroup4Click() {
    Panel6->move(
        startButtonLeft(RadioGroup4->itemIndex(), Image3->x(), Image3->width(), Panel6->width()),
        Panel6->y());
    elapsed->placeHours(size);
}
