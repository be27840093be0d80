// SPDX-License-Identifier: GPL-3.0-or-later
#include "elapsed/elapsed_tracker.h"

#include "clock/coverage.h"
#include "clock/dial_view.h"
#include "clock/geometry.h"
#include "elapsed/marker_colour.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/panel.h"

#include <algorithm>
#include <utility>

ElapsedTracker::ElapsedTracker(Panel *button, Panel *hours, DialView &dial, QObject *parent)
    : QObject(parent)
    , button_(button)
    , hours_(hours)
    , dial_(dial) {}

void ElapsedTracker::countStep(std::int32_t minutes) {
    if (set_)
        minutes_ += minutes;
}

void ElapsedTracker::toggle(std::int32_t ji, std::int32_t fun, std::int32_t size,
                            const DialLook &look) {
    if (!set_) {
        set_ = true;
        button_->setCaption(QStringLiteral("時刻の解除"));
        startJi_ = ji;
        startFun_ = fun;
        layMarker(size, look);
        // The counter starts afresh, and no step taken before counts.
        minutes_ = 0;
        emit toggled(true);
    } else {
        set_ = false;
        // "の", not the "を" of the start-up caption: the button now offers to set
        // the start time again.
        button_->setCaption(QStringLiteral("時刻のセット"));
        emit toggled(false);
    }
}

void ElapsedTracker::layMarker(std::int32_t size, const DialLook &look) {
    paintMarker(size, look);
    marker_ = Marker::OnFace;
    dial_.layerChanged();
}

std::array<std::pair<HandLine, TColor>, 2> ElapsedTracker::markerLines(std::int32_t size,
                                                                       const DialLook &look) const {
    // The same lines as the live hands, only paler: the marker lies exactly
    // under them until the hands move away. The hour's first, as the hands.
    return {{{hourHandLine(size, startJi_, startFun_), lightenedColour(look.hourColour)},
             {minuteHandLine(size, startFun_), lightenedColour(look.minuteColour)}}};
}

void ElapsedTracker::paintMarker(std::int32_t size, const DialLook &look) {
    Canvas c(dial_.layer());
    for (const auto &[line, colour] : markerLines(size, look)) {
        c.penColor = colour;
        c.penWidth = line.width;
        c.line(line.tail, line.tip);
    }
}

bool ElapsedTracker::markerOnFace() const {
    return marker_ == Marker::OnFace;
}

void ElapsedTracker::markerPutAway() {
    marker_ = Marker::PutAway;
}

bool ElapsedTracker::bringMarkerBack(std::int32_t size, const DialLook &look) {
    // Not when the face was painted afresh meanwhile (a colour or an option
    // changed): that drops the marker in every mode.
    if (marker_ != Marker::PutAway || !set_)
        return false;
    layMarker(size, look);
    return true;
}

void ElapsedTracker::faceRepainted() {
    marker_ = Marker::None;
    shown_ = {};
    keepFace(shadingInUse() ? dial_.layer().copy() : QImage());
}

void ElapsedTracker::keepFace(QImage face) {
    face_ = std::move(face);
    // Shaded from the face that went.
    shadedOn_ = QImage();
    shadedBack_ = QImage();
}

bool ElapsedTracker::shadingInUse() const {
    return set_ && shadingWanted_();
}

ElapsedSector ElapsedTracker::wantedShading() const {
    return shadingInUse() ? elapsedSector(startFun_, minutes_) : ElapsedSector{};
}

bool ElapsedTracker::shadingStale() const {
    return wantedShading() != shown_;
}

void ElapsedTracker::followShading(std::int32_t size, const DialLook &look) {
    const bool inUse = shadingInUse();
    const ElapsedSector want = wantedShading();
    if (want != shown_) {
        QImage &layer = dial_.layer();
        if (!face_.isNull()) {
            // A step of the hand: the face is put back and shaded anew only
            // where the shade can have changed, the marker laid again there,
            // and the composition works on those pixels alone.
            const std::vector<RowSpan> changed =
                sectorChangeReach(size, layer.devicePixelRatio(), shown_, want);
            shadeSpans(layer, face_, size, want, changed, shadedFace(want));
            if (marker_ == Marker::OnFace) {
                // Only where the marker's lines meet the shaded stretches: the
                // wedge lies away from them but about the centre.
                std::vector<RowSpan> under;
                for (const auto &[line, colour] : markerLines(size, look)) {
                    const std::shared_ptr<const Coverage> marker = dial_.lineCoverage(line);
                    const QRect b = marker->bounds();
                    under.clear();
                    for (const RowSpan &span : changed) {
                        if (span.y >= b.top() && span.y <= b.bottom() && span.from <= b.right() &&
                            span.to > b.left())
                            under.push_back(span);
                    }
                    if (!under.empty())
                        blendCoverageWithin(layer, *marker, toQColor(colour).rgb(), under);
                }
            }
            dial_.layerChangedWithin(changed);
        } else {
            // Nothing shaded yet: the layer is the face, with the marker only
            // if it is on the face, which the face is painted again without.
            if (marker_ == Marker::OnFace)
                dial_.paintFace(size, look);
            keepFace(layer.copy());
            paintElapsedSector(layer, size, want);
            // The marker lies over the shade, as it lies over the face.
            if (marker_ == Marker::OnFace)
                paintMarker(size, look);
            dial_.layerChanged();
        }
        shown_ = want;
    }
    // The face is kept only while a drag may shade the dial again.
    if (!inUse)
        keepFace(QImage());
    showHours();
}

const QImage *ElapsedTracker::shadedFace(const ElapsedSector &sector) {
    if (sector.isEmpty())
        return nullptr;
    // Made at the first step that shades in each direction, and kept with the
    // face: a step's wedge is then mostly copied.
    QImage &shaded = sector.sweep > 0 ? shadedOn_ : shadedBack_;
    if (shaded.isNull())
        shaded = wholeFaceShaded(face_, sector.sweep > 0);
    return &shaded;
}

void ElapsedTracker::showHours() {
    const QString text = shadingInUse() ? elapsedHoursText(minutes_) : QString();
    if (text.isEmpty()) {
        hours_->hide();
        return;
    }
    // In the colour of the shade, which tells forwards from back; a step
    // within the hour repaints nothing of it.
    hours_->setColor(sectorColour(minutes_ > 0));
    hours_->setCaption(text);
    hours_->show();
}

void ElapsedTracker::placeHours(std::int32_t size) {
    // Under the button, against the dial's outer edge as the button is: out
    // of the dial disc, and never under the child's hand on the button.
    const int gap = std::max(2, size / 120);
    hours_->setGeometry(button_->x(), button_->y() + button_->height() + gap, button_->width(),
                        button_->height());
    // In the button's own type size; a slide of the dial leaves it as it is.
    const int points = std::max(1, size / 50);
    if (hours_->font().pointSize() != points)
        setFontPoints(hours_, points);
}
