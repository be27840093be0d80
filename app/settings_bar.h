// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/bar_slide.h"
#include "clock/dial_look.h"

#include <QList>
#include <QObject>

#include <vector>

class ColorDialog;
class PageScroll;
class Panel;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QWidget;
class RadioGroup;
class Timer;

// The teacher's bar: it slides down from the top edge and away again, lays its
// pages out for the screen's width, and holds the dial's options. It exposes
// the dial's look as a value and tells the window when an option changed.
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

    // The dial as the bar's options draw it.
    DialLook look() const;
    // A move of the pointer at height `y` on the screen: the top edge brings
    // the bar down, well below it sends it up.
    void pointerMoved(int y);
    // A page added later slides its controls into view as the others do.
    void addPageScroll(PageScroll *scroll) { scrolls_.push_back(scroll); }

signals:
    // The numerals, the minute numbers, the fixing or a hand's colour changed:
    // the dial is to be drawn afresh.
    void dialOptionsChanged();
    void readoutShownChanged(bool shown);
    // The start-time button's corner changed.
    void cornerChanged();

private:
    void layOutPages();
    void tick();
    void chooseColour(Panel *swatch);

    Controls c_;
    QWidget *window_;
    // The bar's own timer: the quiz keeps Timer1 to itself.
    Timer *timer_;
    BarSlide slide_;
    std::vector<PageScroll *> scrolls_;
};
