// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_bar.h"

#include "app/bar_layout.h"
#include "platform/color_dialog.h"
#include "platform/page_scroll.h"
#include "platform/panel.h"
#include "platform/radio_group.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

SettingsBar::SettingsBar(const Controls &controls, QWidget *window)
    : QObject(window)
    , c_(controls)
    , window_(window)
    , timer_(new Timer(this)) {
    // Found by that name by whoever steps the slide by hand, as a test does.
    timer_->setObjectName(QStringLiteral("barSlideTimer"));
    timer_->setInterval(BarSlide::kIntervalMs);
    connect(timer_, &Timer::timeout, this, &SettingsBar::tick);

    connect(c_.buttonCorner, &RadioGroup::changed, this, &SettingsBar::cornerChanged);
    connect(c_.showReadout, &QCheckBox::toggled, this, &SettingsBar::readoutShownChanged);
    connect(c_.hourNumerals, &QCheckBox::toggled, this, &SettingsBar::dialOptionsChanged);
    connect(c_.dialFixed, &QCheckBox::toggled, this, &SettingsBar::dialOptionsChanged);
    connect(c_.minuteNumbers, &RadioGroup::changed, this, &SettingsBar::dialOptionsChanged);
    connect(c_.hourColourKey, &QPushButton::clicked, this, [this] { chooseColour(c_.hourSwatch); });
    connect(c_.minuteColourKey, &QPushButton::clicked, this,
            [this] { chooseColour(c_.minuteSwatch); });
    layOutPages();
}

DialLook SettingsBar::look() const {
    return {c_.minuteNumbers->itemIndex(), c_.hourNumerals->isChecked(), c_.hourSwatch->color(),
            c_.minuteSwatch->color()};
}

void SettingsBar::layOutPages() {
    for (QWidget *page : std::as_const(c_.pages)) {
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
                // A check box's line or a button's caption reads well in half
                // of the page's height.
                controls.append({w, w->geometry(), c_.laterControls.contains(w),
                                 qobject_cast<QAbstractButton *>(w) != nullptr});
        }
        scrolls_.push_back(new PageScroll(page, [page, controls] {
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

void SettingsBar::pointerMoved(int y) {
    if (slide_.pointerMoved(y))
        timer_->setEnabled(true);
}

void SettingsBar::tick() {
    const BarSlide::Step step = slide_.tick(c_.bar->y());
    c_.bar->move(c_.bar->x(), step.top);
    if (step.finished)
        timer_->setEnabled(false);
    if (step.firstTabBack) {
        const bool barHadKeyboard = c_.bar->isAncestorOf(window_->focusWidget());
        c_.tabs->setCurrentWidget(c_.firstTab);
        for (PageScroll *s : scrolls_)
            s->scrollBack();
        // A control out of sight keeps no keys: the window takes them back,
        // so the hand keys and the typed word work again.
        if (barHadKeyboard)
            window_->setFocus(Qt::OtherFocusReason);
    }
}

void SettingsBar::chooseColour(Panel *swatch) {
    // One dialog for both hands: it opens with the colour last chosen in it.
    if (!c_.colours->Execute(window_))
        return;
    swatch->setColor(c_.colours->Color);
    emit dialOptionsChanged();
}
