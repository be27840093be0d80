// The readout box: the clock's time, or the elapsed time, in words.
#include "app/form1.h"

#include "clock/coverage.h"
#include "clock/readout_text.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/panel.h"
#include "platform/picture.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

const QRgb kGround = qRgb(128, 128, 128); // clGray
const QRgb kText = qRgb(255, 255, 0);     // clYellow

// Where text of `metrics` written at `at` can touch: its advance and height,
// with a font size's margin all round for glyphs that reach past them.
QRect textReach(const QFontMetrics &metrics, const QString &text, QPoint at, int pixelSize) {
    return QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height()))
        .adjusted(-pixelSize, -pixelSize, pixelSize, pixelSize);
}

} // namespace

std::shared_ptr<const Coverage> TForm1::readoutCoverage(const ReadoutText &r, QPoint at) {
    const auto key = std::make_tuple(r.text, r.points, at.x(), at.y());
    if (auto kept = readoutCoverages.find(key))
        return kept;
    const QImage &picture = Image4->image();
    const qreal dpr = picture.devicePixelRatio();
    const QFont font = japaneseFont(r.points);
    // Written in white on black at the text's own place, on a picture of the
    // readout's density whose edges are the readout picture's wherever the text
    // reaches them: the rasterizer then covers each pixel as it would there.
    const QRect reach =
        deviceRect(textReach(QFontMetrics(font), r.text, at, font.pixelSize()), dpr);
    const QSize needed(std::clamp(reach.right() + 1, 1, picture.width()),
                       std::clamp(reach.bottom() + 1, 1, picture.height()));
    QImage scratch(needed, QImage::Format_RGB32);
    scratch.setDevicePixelRatio(dpr);
    scratch.fill(Qt::black);
    {
        Canvas c(scratch);
        c.fontColor = clWhite;
        c.brushClear = true;
        c.fontPoints = r.points;
        c.textOut(at.x(), at.y(), r.text);
    }
    if (readoutCoverages.size() == 0) {
        // Room for a few hundred texts of the default box.
        readoutCoverages.setBudget(static_cast<std::size_t>(Image1->image().sizeInBytes()) / 2);
    }
    return readoutCoverages.insert(key, Coverage::fromDrawing(scratch, reach));
}

void TForm1::drawReadout() {
    const ReadoutText r = readoutText(ji, fun, mfun, tsize, Panel6->Tag == 1);
    const QFont font = japaneseFont(r.points);
    const QFontMetrics metrics(font);
    // Centred in the visible box, not the screen-sized picture behind it; a
    // text wider than the box is cut equally on both sides.
    const QPoint at((Image4->width() - metrics.horizontalAdvance(r.text)) / 2,
                    (Image4->height() - metrics.height()) / 2);
    QImage &picture = Image4->image();
    const qreal dpr = picture.devicePixelRatio();
    if (shownReadout && shownReadout->text == r.text && shownReadout->points == r.points &&
        shownReadout->at == at && shownReadout->box == Image4->size())
        return; // the picture shows just this already

    // Grey where the box can be seen and where the last text lay: everywhere
    // else the picture is grey already.
    const QRect box = deviceRect(QRect(QPoint(0, 0), Image4->size()), dpr) & picture.rect();
    if (shownReadout) {
        fillPixels(picture, box, kGround);
        fillPixels(picture, shownReadout->pixels, kGround);
    } else {
        fillPixels(picture, picture.rect(), kGround);
    }
    QRect pixels;
    if (glyphsFilledAsPaths(font.pixelSize(), dpr)) {
        // Large text is laid over from its coverage rather than filled from
        // its glyphs' outlines each time.
        const std::shared_ptr<const Coverage> text = readoutCoverage(r, at);
        blendCoverage(picture, *text, kText);
        pixels = text->bounds();
    } else {
        // Qt draws small text from its own glyph cache.
        Canvas c(picture);
        c.fontColor = clYellow;
        c.brushClear = true;
        c.fontPoints = r.points;
        c.textOut(at.x(), at.y(), r.text);
        pixels = deviceRect(textReach(metrics, r.text, at, font.pixelSize()), dpr) & picture.rect();
    }
    // Within the same box only the old and the new text's pixels changed.
    QRegion changed = Image4->rect();
    if (shownReadout && shownReadout->box == Image4->size())
        changed &= QRegion(logicalRect(shownReadout->pixels, dpr)) + logicalRect(pixels, dpr);
    shownReadout = ShownReadout{r.text, r.points, at, Image4->size(), pixels};
    Image4->refresh(changed);
}

void TForm1::jiresize() {
    Panel2->resize(tsize, tsize / 4);
    Image4->resize(tsize, tsize / 4);
    drawReadout();
}
