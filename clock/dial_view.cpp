// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/dial_view.h"

#include "clock/geometry.h"
#include "platform/canvas.h"
#include "platform/picture.h"

#include <QRegion>

#include <algorithm>

namespace {

// Height of the bands a hand step repaints, in logical pixels.
constexpr int kBandHeight = 16;

// The text is measured in the font set on c, so fontPoints must be set before the call. Halves
// round down: text 21 wide starts 10 left of p.
void centredText(Canvas &c, TPoint p, const QString &text) {
    const int w = c.textWidth(text);
    const int h = c.textHeight(text);
    c.textOut(p.x - w / 2, p.y - h / 2, text);
}

} // namespace

// Both pictures are borrowed: nothing here deletes them, so they must outlive the view.
DialView::DialView(Picture *layer, Picture *screen)
    : layer_(layer)
    , screen_(screen) {}

// Whoever draws on this image must then call layerChanged or layerChangedWithin. Otherwise compose
// takes the layer as unchanged and brings the new pixels to the screen only where hands move.
QImage &DialView::layer() {
    return layer_->image();
}

// Painted from back to front, each shape covering what lies under it. At size 400 the ring fills
// 0..400 and the disc 16..384, which leaves a rim 16 wide with the minute numbers at radius 192,
// its middle.
void DialView::paintFace(std::int32_t size, const DialLook &look) {
    const DialMeasures m = dialMeasures(size);
    const TPoint centre{m.centre, m.centre};
    Canvas c(layer_->image());

    c.brushColor = clBlack;
    c.brushClear = false;
    c.fillRect(QRect(0, 0, size, size));

    // Any value other than 0 and 1 draws all sixty numbers.
    const int numbers = look.minuteNumbers;
    if (numbers != 0) {
        c.penColor = clBlack;
        c.penWidth = 2;
        c.brushColor = clPaleBlue;
        c.brushClear = false;
        c.ellipse(0, 0, size, size);
        c.fontColor = look.minuteColour;
        c.brushClear = true;
        if (numbers == 1) {
            c.fontPoints = m.minuteNumberFont5;
            for (int i = 0; i < 12; ++i)
                centredText(c, PolarPoint(centre, m.minuteNumberRadius, 30 * i),
                            QString::number(5 * i));
        } else {
            c.fontPoints = m.minuteNumberFont1;
            for (int i = 0; i < 60; ++i)
                centredText(c, PolarPoint(centre, m.minuteNumberRadius, 6 * i), QString::number(i));
        }
    }

    // The disc comes after the minute numbers, so it cuts off whatever part of them reaches inward
    // past the rim, and before the ticks and numerals, which it would otherwise hide.
    c.penColor = clBlack;
    c.penWidth = 1;
    c.brushColor = clWhite;
    c.brushClear = false;
    c.ellipse(m.discFrom, m.discFrom, m.discTo, m.discTo);

    c.penColor = clBlack;
    c.penWidth = 2;
    for (int i = 0; i < 60; ++i)
        c.line(PolarPoint(centre, m.minuteTickFrom, 6 * i),
               PolarPoint(centre, m.minuteTickTo, 6 * i));
    c.penWidth = 4;
    for (int i = 0; i < 12; ++i)
        c.line(PolarPoint(centre, m.hourTickFrom, 30 * i),
               PolarPoint(centre, m.hourTickTo, 30 * i));

    if (look.hourNumerals) {
        c.fontPoints = m.numeralFont;
        c.fontColor = look.hourColour;
        c.brushClear = true;
        for (int i = 0; i < 12; ++i)
            centredText(c, PolarPoint(centre, m.numeralRadius, 30 * i),
                        i == 0 ? QStringLiteral("12") : QString::number(i));
    }
    layerChanged_ = true;
}

void DialView::layerChangedWithin(const std::vector<RowSpan> &spans) {
    // A full composition is already due and takes in these spans too.
    if (layerChanged_)
        return;
    const QImage &layer = layer_->image();
    for (const RowSpan &s : spans) {
        // Spans are clipped to the layer, with `to` exclusive: -3..5 becomes 0..5, and a span left
        // empty or on a row outside is dropped.
        const int from = std::max(s.from, 0);
        const int to = std::min(s.to, layer.width());
        if (s.y >= 0 && s.y < layer.height() && from < to)
            layerChangedIn_.push_back({s.y, from, to});
    }
}

// The key leaves out the colour, since compose pairs the coverage with one afterwards. A change of
// colour therefore strokes nothing anew.
std::shared_ptr<const Coverage> DialView::lineCoverage(const HandLine &hand) {
    const std::array<std::int32_t, 5> key{hand.tail.x, hand.tail.y, hand.tip.x, hand.tip.y,
                                          hand.width};
    if (auto kept = coverages_.find(key))
        return kept;
    // Stroked at the hand's own place on a picture of the dial's size and
    // density, so that each pixel is covered as on the dial.
    const QImage &dial = screen_->image();
    Coverage coverage = maker_.make(hand, dial.size(), dial.devicePixelRatio());
    ++strokes_;
    // The budget starts at 0, with which insert would keep just the newest entry and the two hands
    // would push each other out. It is taken from the picture again whenever the cache is empty,
    // as after forgetCoverages.
    if (coverages_.size() == 0) {
        // Room for every hand position a long drag reaches, about twice the
        // dial picture.
        coverages_.setBudget(2 * static_cast<std::size_t>(dial.sizeInBytes()));
    }
    return coverages_.insert(key, std::move(coverage));
}

DialView::Tips DialView::compose(std::int32_t size, std::int32_t ji, std::int32_t fun,
                                 const DialLook &look) {
    const HandLine hour = hourHandLine(size, ji, fun);
    const HandLine minute = minuteHandLine(size, fun);
    // The minute hand lies over the hour hand where they cross.
    const std::vector<Layer> hands{{lineCoverage(hour), toQColor(look.hourColour).rgb()},
                                   {lineCoverage(minute), toQColor(look.minuteColour).rgb()}};
    QImage &screen = screen_->image();
    const QImage &dial = layer_->image();
    QRegion changed;
    // Before the first composition shownHands_ is empty, so there are no old hands to lift off and
    // the whole dial is composed.
    if (layerChanged_ || shownHands_.size() != hands.size()) {
        composeAll(screen, dial, hands);
        layerChanged_ = false;
        changed = screen_->rect();
    } else {
        // Only where a hand moved or the layer changed is the picture worked
        // on and repainted.
        if (!std::is_sorted(layerChangedIn_.begin(), layerChangedIn_.end()))
            std::sort(layerChangedIn_.begin(), layerChangedIn_.end());
        // Several calls of layerChangedWithin may have appended spans, each run in row order but
        // not the whole, hence the sort before this.
        const std::vector<QRect> bands =
            repaintBands(recompose(screen, dial, shownHands_, hands, layerChangedIn_),
                         screen.devicePixelRatio(), kBandHeight, layerChangedIn_);
        changed.setRects(bands.data(), static_cast<int>(bands.size()));
    }
    // Cleared after a full composition as well, which has covered them; left here, they would be
    // worked on again at the next step.
    layerChangedIn_.clear();
    // Holding the coverages keeps them valid for the next recompose, even if the cache evicts them
    // meanwhile.
    shownHands_ = hands;
    screen_->refresh(changed);
    return {hour.tip, minute.tip};
}
