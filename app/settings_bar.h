// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/bar_slide.h"
#include "clock/dial_look.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class ColorDialog;
class PageScroll;
class Panel;
class QCheckBox;
class QPushButton;
class QShortcut;
class QTabBar;
class QTabWidget;
class QWidget;
class RadioGroup;
class Timer;

// The teacher's bar: it slides down from the top edge and away again, lays its
// pages out for the screen, and holds the dial's options. It exposes the dial's
// look as a value and tells the window when an option changed. The keyboard
// drives it too: the window's keys open and close it, Esc sends it away, and
// while it holds the keyboard Tab goes round its current page.
class SettingsBar : public QObject {
    Q_OBJECT
public:
    struct Controls {
        Panel *bar = nullptr;
        QTabWidget *tabs = nullptr;
        QWidget *firstTab = nullptr;
        // The pages laid out for the width, and the controls added to them
        // after the design, which move into columns when the page is narrow.
        QList<QWidget *> pages;
        QList<QWidget *> laterControls;
        // A later check box and the designed one whose column it shares where
        // the page is too narrow for the design.
        QList<std::pair<QWidget *, QWidget *>> stackedUnder;
        QCheckBox *showReadout = nullptr;
        QCheckBox *hourNumerals = nullptr;
        QCheckBox *dialFixed = nullptr;
        RadioGroup *minuteNumbers = nullptr;
        RadioGroup *buttonCorner = nullptr;
        Panel *hourSwatch = nullptr;
        Panel *minuteSwatch = nullptr;
        QPushButton *hourColourKey = nullptr;
        QPushButton *minuteColourKey = nullptr;
        ColorDialog *colours = nullptr;
    };

    // `window` is where the bar slides and whose keyboard it hands back.
    SettingsBar(const Controls &controls, QWidget *window);

    // The bar's sizes for the screen: its controls and texts, its park
    // position above the screen, where it then waits.
    void fitScreen(QSize screen);
    const BarMeasures &measures() const { return slide_.measures(); }

    // The dial as the bar's options draw it.
    DialLook look() const;
    // A move of the pointer at height `y` on the screen: the top edge brings
    // the bar down, well below it sends it up.
    void pointerMoved(int y);
    // The bar rests above the screen.
    bool parked() const { return slide_.parked(); }
    // Down, from the keyboard or the teacher's lock; with `takeKeyboard` the
    // bar's tabs take the keyboard at once.
    void open(bool takeKeyboard);
    // Up again, as a move well below sends it.
    void close();
    // A control of the bar holds the keyboard.
    bool hasKeyboard() const;
    // Tab and Shift+Tab while the bar has the keyboard: the tabs, then the
    // page's controls, the designed ones in their order and the later ones in
    // the order they stand on the screen, and round again. Returns false when
    // the bar does not have the keyboard.
    bool moveKeyboard(bool next);
    // Where Tab goes on the current page, in its order; for a group of radio
    // buttons, the chosen one.
    QList<QWidget *> keyboardStops() const;
    // A page added later slides its controls into view as the others do.
    void addPageScroll(PageScroll *scroll) { scrolls_.push_back(scroll); }

signals:
    // The numerals, the minute numbers, the fixing or a hand's colour changed:
    // the dial is to be drawn afresh.
    void dialOptionsChanged();
    void readoutShownChanged(bool shown);
    // The start-time button's corner changed.
    void cornerChanged();
    // The bar has started down.
    void comingDown();
    // The bar rests above the screen again.
    void parkedAgain();

private:
    void layOutPages();
    void tick();
    void chooseColour(Panel *swatch);
    void startSlide();

    Controls c_;
    QWidget *window_;
    QTabBar *tabBar_;
    // The bar's own timer: the quiz keeps Timer1 to itself.
    Timer *timer_;
    BarSlide slide_;
    std::vector<PageScroll *> scrolls_;
    // The controls of each page as designed, before any layout moved them.
    struct Designed {
        QWidget *control;
        QRect design;
        bool later;
        bool stacks;
    };
    QList<QList<Designed>> designs_;
    QShortcut *escape_;
    bool takeKeyboard_ = false;
};
