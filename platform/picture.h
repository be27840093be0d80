// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/pointer_control.h"
#include <QImage>
#include <QRegion>

// A picture control. In canvas mode its backing image is created at the
// first drawing with the control's size at that moment and kept when the
// control is resized later; it is shown unscaled from the top-left corner
// and clipped to the control, and it paints all of its area, so nothing
// beneath it is painted first. In picture mode it shows a loaded picture
// stretched to its bounds, with the picture's white ground left unpainted.
class Picture : public PointerControl {
    Q_OBJECT
public:
    explicit Picture(QWidget *parent = nullptr);

    // The backing image, created on first use and left unfilled; drawn at
    // device pixels.
    QImage &image();
    // Shows what was drawn into the backing image.
    void refresh() { update(); }
    // Shows what was drawn into the backing image inside `changed`, in the
    // control's own coordinates.
    void refresh(const QRegion &changed) { update(changed); }

    // Picture mode: `picture` stretched to the bounds, white transparent.
    void setStretchedPicture(const QImage &picture);
    // The same with the picture read from `file` when it is first painted, so
    // that a picture not shown at start costs start-up nothing.
    void setStretchedPicture(const QString &file);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage image_;
    QImage stretched_;
    // The picture still to read for picture mode.
    QString stretchedFile_;
};
