// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the full-screen layout and shutdown of the window.
#include "app/form1.h"

#include "app/bar_lock.h"
#include "app/settings_bar.h"
#include "manipulation/dial_pointer.h"
#include "platform/end_signals.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "platform/unattended.h"
#include "quiz/quiz_session.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

void TForm1::wireWindow() {
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(RadioGroup3, &RadioGroup::changed, this, &TForm1::RadioGroup3Click);
    endSignals = new EndSignals(this);
    connect(endSignals, &EndSignals::received, this, &TForm1::closeUnattended);
}

void TForm1::FormCreate() {
    const QSize screen = screenSize();

    // While the guard is up the option handlers draw nothing: the pictures
    // do not have their final size yet.
    starting = true;

    // The settings file, or the defaults of a first run; a damaged line falls
    // back to its default, so start-up always goes on to the layout below.
    readSettings(screen);

    // Full-screen layout.
    // The window covers the primary screen only, wherever it lies on the desktop.
    setGeometry(QRect(screenOrigin(), screen));
    settingsBar->fitScreen(screen);
    size = screen.height();
    Image3->setGeometry(Image3->x(), 0, size, size);
    Image1->resize(size, size);
    Image2->resize(size, size);
    Label1->setCaption(QString());
    Label2->setCaption(QString());
    starting = false;
    dialPointer->dropHands();
    md = 0;
    // The readout picture's backing image takes the whole screen, so every
    // later size of the box finds it ready; the box then takes its own size
    // before the first drawing, so the readout is drawn once, at that size,
    // and jiresize finds it drawn.
    Image4->resize(screen.width(), screen.height());
    Image4->image();
    Panel2->resize(tsize, tsize / 4);
    Image4->resize(tsize, tsize / 4);
    Panel6->setGeometry(Panel6->x(), size / 30, size / 5, size / 20);
    setFontPoints(Panel6, size / 50);
    // A bevel that stays visible as a button's edge on a large screen too.
    Panel6->setLineWidth(std::max(2, size / 360));
    // Against the full-screen dial now, by the same corner rule as the option.
    RadioGroup4Click();

    syoki();
    CreateClock();
    jiresize();
    mresize();
    welcome();
}

void TForm1::FormClose() {
    if (closed)
        return;
    closed = true;
    // The results log goes first, before the settings file. The window closes
    // even when the log refuses its records: they are shown to be noted instead.
    quizSession->closeLog();
    writeSettings();
}

void TForm1::Button1Click() {
    closingOnPurpose = true;
    close();
}

void TForm1::closeUnattended() {
    setUnattended(true);
    // A modal left open would keep the program running once the window is gone.
    closeOpenModals();
    closingOnPurpose = true;
    close();
}

void TForm1::closeWithoutDisplay() {
    setUnattended(true);
    FormClose();
}

void TForm1::closeEvent(QCloseEvent *event) {
    // Locked, the window system's close (Alt+F4) finds the clock deaf: the
    // teacher closes with "終了", and a logout still closes in order.
    if (barLock->engaged() && !closingOnPurpose && !closed) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The window itself holds the keyboard at first, so the key sequence works at once.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}
