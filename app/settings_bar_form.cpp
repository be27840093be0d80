// SPDX-License-Identifier: GPL-3.0-or-later
// The settings bar: its slide from the top edge and the options it holds.
#include "app/form1.h"

#include "app/bar_layout.h"

#include "elapsed/elapsed_tracker.h"
#include "manipulation/hand_drag.h"
#include "platform/color_dialog.h"
#include "platform/label.h"
#include "platform/page_scroll.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

void TForm1::wireBar() {
    // The bar's own timer: the quiz keeps Timer1 to itself.
    barTimer = new Timer(this);
    barTimer->setInterval(BarSlide::kIntervalMs);
    connect(barTimer, &Timer::timeout, this, &TForm1::barTimerTick);

    connect(RadioGroup4, &RadioGroup::changed, this, &TForm1::RadioGroup4Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(RadioGroup1, &RadioGroup::changed, this, &TForm1::RadioGroup1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    // CheckBox4 has no handler here: the quiz panel passes it on to the quiz.
    wireBarPages();
}

void TForm1::wireBarPages() {
    const QList<QWidget *> later{ReadingCheck, SpeakCheck, CoverCheck, HalfDayCheck, SectorCheck,
                                 RadioGroup5,  CheckBox5,  NameLabel,  NameEdit};
    for (QWidget *page : {TabSheet1, TabSheet2, TabSheet3}) {
        // The design as built, before any layout has moved a control.
        struct Designed {
            QWidget *control;
            QRect design;
            bool later;
            bool stacks;
        };
        QList<Designed> controls;
        for (QObject *o : page->children()) {
            if (auto *w = qobject_cast<QWidget *>(o))
                controls.append(
                    {w, w->geometry(), later.contains(w), qobject_cast<QCheckBox *>(w) != nullptr});
        }
        barScrolls.push_back(new PageScroll(page, [page, controls] {
            QList<BarItem> items;
            for (const Designed &d : controls)
                items.append({d.design, d.control->sizeHint(), d.later, d.stacks});
            const BarPageLayout layout = layOutBarPage(items, page->width(), page->height());
            for (qsizetype i = 0; i < controls.size(); ++i)
                controls[i].control->setGeometry(layout.rects[i]);
            return layout.right;
        }));
    }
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
    if (barSlide.pointerMoved(Y))
        barTimer->setEnabled(true);
}

void TForm1::barTimerTick() {
    const BarSlide::Step step = barSlide.tick(Panel1->y());
    Panel1->move(Panel1->x(), step.top);
    if (step.finished)
        barTimer->setEnabled(false);
    if (step.firstTabBack) {
        const bool barHadKeyboard = Panel1->isAncestorOf(focusWidget());
        PageControl1->setCurrentWidget(TabSheet1);
        for (PageScroll *s : barScrolls)
            s->scrollBack();
        // A control out of sight keeps no keys: the window takes them back,
        // so the hand keys and the typed word work again.
        if (barHadKeyboard)
            setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::RadioGroup4Click() {
    Panel6->move(
        startButtonLeft(RadioGroup4->itemIndex(), Image3->x(), Image3->width(), Panel6->width()),
        Panel6->y());
    elapsed->placeHours(size);
}

void TForm1::CheckBox1Click() {
    Panel2->setVisible(CheckBox1->isChecked());
}

// Raised by the hour numerals and the dial fixing, and through RadioGroup1Click
// by the minute numbers: all of them redraw the dial.
void TForm1::CheckBox2Click() {
    // During start-up the pictures do not have their final size yet.
    if (starting)
        return;
    syoki();
    CreateClock();
}

void TForm1::RadioGroup1Click() {
    CheckBox2Click();
}

namespace {

// One dialog for both hands: it opens with the colour last chosen in it.
// Returns whether a colour was confirmed and put on the swatch.
bool chooseHandColour(ColorDialog *dialog, Panel *swatch, QWidget *parent) {
    if (!dialog->Execute(parent))
        return false;
    swatch->setColor(dialog->Color);
    return true;
}

} // namespace

void TForm1::Button2Click() {
    if (!chooseHandColour(ColorDialog1, Panel3, this))
        return;
    syoki();
    CreateClock();
}

void TForm1::Button3Click() {
    if (!chooseHandColour(ColorDialog1, Panel4, this))
        return;
    syoki();
    CreateClock();
}
