// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/readout_box.h"

#include "clock/readout_text.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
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

// Where the text rule puts the top-left corner of `text` in a box of `box`:
// centred in the visible box, not the screen-sized picture behind it; a text
// wider than the box is cut equally on both sides.
QPoint textPlace(const QFontMetrics &metrics, const QString &text, QSize box) {
    return QPoint((box.width() - metrics.horizontalAdvance(text)) / 2,
                  (box.height() - metrics.height()) / 2);
}

} // namespace

ReadoutBox::ReadoutBox(Picture *picture, Picture *dial)
    : picture_(picture)
    , dial_(dial) {}

void ReadoutBox::draw(Content content) {
    content.options.covered = covered_;
    const ReadoutOptions &options = content.options;
    if (options.readings || options.halfOfDay || options.covered)
        drawWithOptions(content);
    else
        drawPlain(content);
}

void ReadoutBox::drawWithOptions(const Content &content) {
    const ReadoutContent r = readoutContent(content.ji, content.fun, content.elapsedMinutes,
                                            content.tsize, content.startTimeSet, content.options);
    Canvas c(picture_->image());
    c.brushColor = clGray;
    c.brushClear = false;
    c.fillRect(c.clipRect());
    c.fontColor = clYellow;
    c.brushClear = true;
    // Laid out in the visible box, not the screen-sized picture behind it. The
    // font's height is the same for every character, so any text will do.
    const TextMeasure measure{[&c](const QString &text, int points) {
                                  c.fontPoints = points;
                                  return c.textWidth(text);
                              },
                              [&c](int points) {
                                  c.fontPoints = points;
                                  return c.textHeight(QString());
                              }};
    for (const ReadoutLine &line : layoutReadout(r, picture_->size(), measure)) {
        c.fontPoints = line.points;
        c.textOut(line.x, line.y, line.text);
    }
    // The next plain text finds the picture drawn all over.
    shown_.reset();
    picture_->refresh();
}

void ReadoutBox::drawPlain(const Content &content) {
    const HalfPast halfPast = halfPastOf(content.options);
    const ReadoutText r = readoutText(content.ji, content.fun, content.elapsedMinutes,
                                      content.tsize, content.startTimeSet, halfPast);
    if (shown_ && shown_->text == r.text && shown_->points == r.points &&
        shown_->box == picture_->size())
        return; // the picture shows just this already

    QImage &picture = picture_->image();
    const qreal dpr = picture.devicePixelRatio();
    // Only what can be seen is filled: the box is grey but for the last text,
    // so grey under that text is all it needs, also where the text reached
    // past the box. A box of a new size, or the first, is made grey all over.
    const QRect box = deviceRect(QRect(QPoint(0, 0), picture_->size()), dpr) & picture.rect();
    const bool sameBox = shown_ && shown_->box == picture_->size();
    if (shown_) {
        if (shown_->coverage)
            fillUnder(picture, *shown_->coverage, kGround);
        else
            fillPixels(picture, shown_->pixels, kGround);
    }
    if (!sameBox)
        fillPixels(picture, box, kGround);
    Shown shown{r.text, r.points, picture_->size(), nullptr, QRect()};
    const QFont font = japaneseFont(r.points);
    if (glyphsFilledAsPaths(font.pixelSize(), dpr)) {
        // Large text is laid over from its coverage rather than filled from
        // its glyphs' outlines each time.
        shown.coverage = coverage(r);
        blendCoverage(picture, *shown.coverage, kText);
        shown.pixels = shown.coverage->bounds();
    } else {
        // Qt draws small text from its own glyph cache.
        const QFontMetrics metrics(font);
        const QPoint at = textPlace(metrics, r.text, picture_->size());
        Canvas c(picture);
        c.fontColor = clYellow;
        c.brushClear = true;
        c.fontPoints = r.points;
        c.textOut(at.x(), at.y(), r.text);
        shown.pixels =
            deviceRect(textReach(metrics, r.text, at, font.pixelSize()), dpr) & picture.rect();
    }
    // Within the same box only the old and the new text's pixels changed.
    QRegion changed = picture_->rect();
    if (sameBox)
        changed &= QRegion(logicalRect(shown_->pixels, dpr)) + logicalRect(shown.pixels, dpr);
    shown_ = std::move(shown);
    picture_->refresh(changed);
}

std::shared_ptr<const Coverage> ReadoutBox::coverage(const ReadoutText &r) {
    // The text's place follows from the text, its size and the box's size.
    const auto key = std::make_tuple(r.text, r.points, picture_->width(), picture_->height());
    if (auto kept = coverages_.find(key))
        return kept;
    const QImage &picture = picture_->image();
    const qreal dpr = picture.devicePixelRatio();
    const QFont font = japaneseFont(r.points);
    const QFontMetrics metrics(font);
    const QPoint at = textPlace(metrics, r.text, picture_->size());
    // Written in white on black at the text's own place, on a picture of the
    // readout picture's size and density: the rasterizer then covers each
    // pixel as it would there. The scratch picture is kept, and only the ink's
    // box as the font's metrics give it is made black and read back; should
    // the text touch that box's edge after all, all it can reach is.
    if (scratch_.size() != picture.size()) {
        scratch_ = QImage(picture.size(), QImage::Format_RGB32);
        scratch_.setDevicePixelRatio(dpr);
    }
    const QRect reach =
        deviceRect(textReach(metrics, r.text, at, font.pixelSize()), dpr) & picture.rect();
    const QRect ink = deviceRect(metrics.boundingRect(r.text)
                                     .translated(at.x(), at.y() + metrics.ascent())
                                     .adjusted(-2, -2, 2, 2),
                                 dpr) &
                      reach;
    const auto write = [&](const QRect &area) {
        fillPixels(scratch_, area, qRgb(0, 0, 0));
        Canvas c(scratch_);
        c.fontColor = clWhite;
        c.brushClear = true;
        c.fontPoints = r.points;
        c.textOut(at.x(), at.y(), r.text);
    };
    const auto blank = [this](const QRect &line) {
        for (int y = line.top(); y <= line.bottom(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(scratch_.constScanLine(y));
            for (int x = line.left(); x <= line.right(); ++x) {
                if (qBlue(row[x]) != 0)
                    return false;
            }
        }
        return true;
    };
    write(ink);
    const bool inkInside = ink.isValid() && blank(QRect(ink.topLeft(), QSize(ink.width(), 1))) &&
                           blank(QRect(ink.bottomLeft(), QSize(ink.width(), 1))) &&
                           blank(QRect(ink.topLeft(), QSize(1, ink.height()))) &&
                           blank(QRect(ink.topRight(), QSize(1, ink.height())));
    if (!inkInside)
        write(reach);
    if (coverages_.size() == 0) {
        // Room for every time of day and many elapsed times in the default
        // box with some to spare, three times the dial picture: a spin round
        // all the times in a cache only just too small would miss every one.
        coverages_.setBudget(3 * static_cast<std::size_t>(dial_->image().sizeInBytes()));
    }
    return coverages_.insert(key, Coverage::fromDrawing(scratch_, inkInside ? ink : reach));
}
