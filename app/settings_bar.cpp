// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_bar.h"

#include "app/bar_layout.h"
#include "platform/color_dialog.h"
#include "platform/page_scroll.h"
#include "platform/panel.h"
#include "platform/radio_group.h"
#include "platform/timer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

QRect scaled(const QRect &r, double s) {
    const auto v = [s](int x) { return static_cast<int>(std::lround(x * s)); };
    return {v(r.x()), v(r.y()), v(r.width()), v(r.height())};
}

QFont scaledFont(QFont f, double s) {
    if (f.pixelSize() > 0)
        f.setPixelSize(static_cast<int>(std::lround(f.pixelSize() * s)));
    else
        f.setPointSizeF(f.pointSizeF() * s);
    return f;
}

} // namespace

SettingsBar::SettingsBar(const Controls &controls, QWidget *window)
    : QObject(window)
    , c_(controls)
    , window_(window)
    , tabBar_(c_.tabs->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
    , timer_(new Timer(this))
    , escape_(new QShortcut(QKeySequence(Qt::Key_Escape), window)) {
    // Found by that name by whoever steps the slide by hand, as a test does.
    timer_->setObjectName(QStringLiteral("barSlideTimer"));
    timer_->setInterval(BarSlide::kIntervalMs);
    connect(timer_, &Timer::timeout, this, &SettingsBar::tick);
    // A click on a tab gives it the keyboard, so that the arrows go on from there.
    tabBar_->setFocusPolicy(Qt::StrongFocus);
    // Esc sends the bar away while it is down; hidden, Esc is a key of the window's.
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &SettingsBar::close);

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

void SettingsBar::fitScreen(QSize screen) {
    slide_ = BarSlide(barMeasures(screen.height()));
    const BarMeasures &m = slide_.measures();
    if (m.scale != 1.0) {
        // Every text of the bar grows with it: the controls' own fonts, and
        // the bar's, which the tabs and the controls without one take.
        for (QWidget *w : c_.bar->findChildren<QWidget *>()) {
            if (w->testAttribute(Qt::WA_SetFont))
                w->setFont(scaledFont(w->font(), m.scale));
        }
        c_.bar->setFont(scaledFont(window_->font(), m.scale));
    }
    c_.bar->setGeometry(0, m.parkTop, screen.width(), m.height);
    // One pixel below the bar, as designed, so that the page's frame ends
    // out of sight.
    c_.tabs->setGeometry(0, 0, screen.width(), m.height + 1);
}

DialLook SettingsBar::look() const {
    return {c_.minuteNumbers->itemIndex(), c_.hourNumerals->isChecked(), c_.hourSwatch->color(),
            c_.minuteSwatch->color()};
}

namespace {

// The columns that lay a group's items out in two rows.
int inTwoRows(QWidget *group) {
    return (static_cast<RadioGroup *>(group)->count() + 1) / 2;
}

} // namespace

void SettingsBar::layOutPages() {
    for (QWidget *page : std::as_const(c_.pages)) {
        // The design as built, before any layout has moved a control.
        QList<Designed> controls;
        for (QObject *o : page->children()) {
            if (auto *w = qobject_cast<QWidget *>(o))
                // A check box's line or a button's caption reads well in half
                // of the page's height.
                controls.append({w, w->geometry(), c_.laterControls.contains(w),
                                 qobject_cast<QAbstractButton *>(w) != nullptr});
        }
        designs_.append(controls);
        // A later group of choices goes into two rows where the page is too
        // narrow for its designed row, and back to the columns it was made with.
        QList<int> columns;
        for (const Designed &d : controls) {
            auto *group = qobject_cast<RadioGroup *>(d.control);
            columns.append(d.later && group && group->columns() > 1 ? group->columns() : 0);
        }
        scrolls_.push_back(new PageScroll(page, [this, page, controls, columns] {
            const double s = slide_.measures().scale;
            QList<BarItem> items;
            for (qsizetype i = 0; i < controls.size(); ++i) {
                const Designed &d = controls[i];
                const QRect design = scaled(d.design, s);
                // A line edit's own size is a guess at any text; the design
                // gave the name field the width it needs.
                const QSize hint = qobject_cast<QLineEdit *>(d.control) != nullptr
                                       ? design.size()
                                       : d.control->sizeHint();
                BarItem item{design, hint, d.later, d.stacks, {}, -1};
                for (const auto &[later, designed] : c_.stackedUnder) {
                    if (later != d.control)
                        continue;
                    for (qsizetype j = 0; j < controls.size(); ++j) {
                        if (controls[j].control == designed)
                            item.under = j;
                    }
                }
                if (columns[i] > 0)
                    item.inRows = static_cast<RadioGroup *>(d.control)->sizeHintInColumns(
                        inTwoRows(d.control));
                items.append(item);
            }
            const BarPageLayout layout = layOutBarPage(items, page->width(), page->height());
            for (qsizetype i = 0; i < controls.size(); ++i) {
                if (columns[i] > 0)
                    static_cast<RadioGroup *>(controls[i].control)
                        ->setColumns(layout.inRows[i] ? inTwoRows(controls[i].control)
                                                      : columns[i]);
                controls[i].control->setGeometry(layout.rects[i]);
            }
            return layout.right;
        }));
    }
}

void SettingsBar::pointerMoved(int y) {
    if (slide_.pointerMoved(y))
        startSlide();
}

void SettingsBar::open(bool takeKeyboard) {
    if (slide_.open())
        startSlide();
    // The keyboard goes to the tabs even when the bar was already on its way.
    if (takeKeyboard && !slide_.parked())
        tabBar_->setFocus(Qt::ShortcutFocusReason);
}

void SettingsBar::close() {
    if (slide_.close())
        startSlide();
}

void SettingsBar::startSlide() {
    timer_->setEnabled(true);
    if (!slide_.shown()) {
        escape_->setEnabled(true);
        emit comingDown();
    }
}

void SettingsBar::tick() {
    const BarSlide::Step step = slide_.tick(c_.bar->y());
    c_.bar->move(c_.bar->x(), step.top);
    if (step.finished)
        timer_->setEnabled(false);
    if (step.firstTabBack) {
        const bool barHadKeyboard = hasKeyboard();
        c_.tabs->setCurrentWidget(c_.firstTab);
        for (PageScroll *s : scrolls_)
            s->scrollBack();
        escape_->setEnabled(false);
        // A control out of sight keeps no keys: the window takes them back,
        // so the hand keys and the typed word work again.
        if (barHadKeyboard)
            window_->setFocus(Qt::OtherFocusReason);
        emit parkedAgain();
    }
}

bool SettingsBar::hasKeyboard() const {
    return c_.bar->isAncestorOf(window_->focusWidget());
}

QList<QWidget *> SettingsBar::keyboardStops() const {
    QList<QWidget *> stops{tabBar_};
    QWidget *page = c_.tabs->currentWidget();
    const auto takes = [page](const QWidget *w) {
        return w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    const auto add = [&](QWidget *w) {
        if (!w->isVisibleTo(page) || !w->isEnabled())
            return;
        if (auto *group = qobject_cast<RadioGroup *>(w)) {
            // One stop for the group: the chosen item, else the first.
            QRadioButton *b = group->button(std::max(0, group->itemIndex()));
            if (b && takes(b))
                stops.append(b);
            return;
        }
        if (takes(w)) {
            stops.append(w);
            return;
        }
        // A container made later, such as the records' choices: its own
        // controls in their order.
        for (QWidget *inner : w->findChildren<QWidget *>()) {
            if (takes(inner))
                stops.append(inner);
        }
    };
    const qsizetype index = c_.pages.indexOf(page);
    QList<QWidget *> designed;
    QList<QWidget *> later;
    if (index >= 0) {
        for (const Designed &d : designs_[index])
            (d.later ? later : designed).append(d.control);
    } else {
        // A page with no design: everything on it came later.
        for (QObject *o : page->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && !qobject_cast<PageScroll *>(w))
                later.append(w);
        }
    }
    // Later controls in the order they stand: by column, then from the top.
    std::stable_sort(later.begin(), later.end(), [](const QWidget *a, const QWidget *b) {
        return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
    });
    for (QWidget *w : std::as_const(designed))
        add(w);
    for (QWidget *w : std::as_const(later))
        add(w);
    // The page's scroll button, where the page has one, comes last.
    if (auto *scroll = page->findChild<PageScroll *>(QString(), Qt::FindDirectChildrenOnly);
        scroll && scroll->isVisibleTo(page))
        stops.append(scroll);
    return stops;
}

bool SettingsBar::moveKeyboard(bool next) {
    if (!hasKeyboard())
        return false;
    const QList<QWidget *> stops = keyboardStops();
    QWidget *focus = window_->focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < stops.size() && at < 0; ++i) {
        QWidget *s = stops[i];
        // Any item of a radio group stands for the group's stop.
        QWidget *owner = qobject_cast<QRadioButton *>(s) ? s->parentWidget() : s;
        if (owner == focus || owner->isAncestorOf(focus))
            at = i;
    }
    const qsizetype n = stops.size();
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : n - 1)) % n;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void SettingsBar::chooseColour(Panel *swatch) {
    // One dialog for both hands: it opens with the colour last chosen in it.
    if (!c_.colours->Execute(window_))
        return;
    swatch->setColor(c_.colours->Color);
    emit dialOptionsChanged();
}
