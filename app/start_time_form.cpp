// SPDX-License-Identifier: GPL-3.0-or-later
// The start time as the window shows it: the button's click, the readout and
// the dial redrawn for it, and the marker put away for the quiz.
#include "app/form1.h"

#include "elapsed/elapsed_tracker.h"
#include "platform/panel.h"
#include "platform/radio_group.h"

#include <QCheckBox>

void TForm1::wireElapsed() {
    elapsed->setShadingWanted(
        [this] { return SectorCheck->isChecked() && RadioGroup3->itemIndex() == 1; });
    connect(Panel6, &Panel::clicked, this, &TForm1::Panel6Click);
    connect(elapsed, &ElapsedTracker::toggled, this, [this](bool set) {
        if (set) {
            // No step recorded before counts; the dial is not recomposed: the
            // marker shows from the next hand step.
            mji = 0;
            drawReadout();
            sectorChanged();
        } else {
            drawReadout();
            syoki();
            CreateClock();
        }
    });
    connect(SectorCheck, &QCheckBox::toggled, this, &TForm1::sectorChanged);
}

void TForm1::Panel6Click() {
    elapsed->toggle(time.ji, time.fun, size, dialLook());
}

void TForm1::sectorChanged() {
    // During start-up the pictures do not have their final size yet; the
    // first composition shades the dial.
    if (starting)
        return;
    if (elapsed->shadingStale())
        CreateClock();
    else
        elapsed->showHours();
}

void TForm1::putStartMarkerAway() {
    if (!elapsed->markerOnFace())
        return;
    syoki();
    CreateClock();
    elapsed->markerPutAway();
}

void TForm1::bringStartMarkerBack() {
    if (elapsed->bringMarkerBack(size, dialLook()))
        CreateClock();
}
