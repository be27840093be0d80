// SPDX-License-Identifier: GPL-3.0-or-later
// The time gone by since the start time, shaded on the dial, with its whole
// hours beside the start-time button.
#include "app/form1.h"

#include "clock/coverage.h"
#include "clock/dial_view.h"
#include "platform/fonts.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QCheckBox>

#include <algorithm>

void TForm1::wireSector() {
    connect(SectorCheck, &QCheckBox::toggled, this, &TForm1::sectorChanged);
}

bool TForm1::sectorInUse() const {
    return SectorCheck->isChecked() && RadioGroup3->itemIndex() == 1 && Panel6->Tag == 1;
}

void TForm1::sectorChanged() {
    // During start-up the pictures do not have their final size yet; the
    // first composition shades the dial.
    if (starting)
        return;
    const ElapsedSector want = sectorInUse() ? elapsedSector(startFun, mfun) : ElapsedSector{};
    if (want != shownSector)
        CreateClock();
    else
        showElapsedHours();
}

void TForm1::followSector() {
    const bool inUse = sectorInUse();
    const ElapsedSector want = inUse ? elapsedSector(startFun, mfun) : ElapsedSector{};
    if (want != shownSector) {
        QImage &layer = dialView->layer();
        if (!dialFace.isNull()) {
            copyPixels(layer, dialFace, layer.rect());
        } else {
            // Nothing shaded yet: the layer is the face, with the marker only
            // if it is on the dial, which the face is painted again without.
            if (startMarker == StartMarker::OnDial)
                dialView->paintFace(size, dialLook());
            dialFace = layer.copy();
        }
        paintElapsedSector(layer, size, want);
        // The marker lies over the shade, as it lies over the face.
        if (startMarker == StartMarker::OnDial)
            paintStartMarker();
        shownSector = want;
        dialView->layerChanged();
    }
    // The face is kept only while a drag may shade the dial again.
    if (!inUse)
        dialFace = QImage();
    showElapsedHours();
}

void TForm1::showElapsedHours() {
    const QString text = sectorInUse() ? elapsedHoursText(mfun) : QString();
    if (text.isEmpty()) {
        HoursPanel->hide();
        return;
    }
    // In the colour of the shade, which tells forwards from back; a step
    // within the hour repaints nothing of it.
    const TColor colour = sectorColour(mfun > 0);
    if (HoursPanel->color() != colour)
        HoursPanel->setColor(colour);
    if (HoursPanel->caption() != text)
        HoursPanel->setCaption(text);
    HoursPanel->show();
}

void TForm1::placeElapsedHours() {
    // Under the button, against the dial's outer edge as the button is: out
    // of the dial disc, and never under the child's hand on the button.
    const int gap = std::max(2, size / 120);
    HoursPanel->setGeometry(Panel6->x(), Panel6->y() + Panel6->height() + gap, Panel6->width(),
                            Panel6->height());
    // In the button's own type size; a slide of the dial leaves it as it is.
    const int points = std::max(1, size / 50);
    if (HoursPanel->font().pointSize() != points)
        setFontPoints(HoursPanel, points);
}
