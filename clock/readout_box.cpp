// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/readout_box.h"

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

// The box's lines measured in its face, as the canvas measures them.
const TextMeasure &faceMeasure() {
    static const TextMeasure measure{
        [](const QString &text, int points) {
            return QFontMetrics(japaneseFont(points)).horizontalAdvance(text);
        },
        [](int points) {
            // The same for every character.
            return QFontMetrics(japaneseFont(points)).height();
        }};
    return measure;
}

// More layouts than any lesson shows: the times of the day and many elapsed
// times, with and without each option, in a few box sizes.
constexpr std::size_t kLayoutsKept = 8192;

} // namespace

ReadoutBox::ReadoutBox(Picture *picture, Picture *dial)
    : picture_(picture)
    , dial_(dial) {}

const QList<ReadoutLine> &ReadoutBox::layout(const ReadoutContent &content) {
    const QSize box = picture_->size();
    auto key = std::make_tuple(content.text, content.points, content.reading, content.fitted,
                               box.width(), box.height());
    const auto kept = layouts_.find(key);
    if (kept != layouts_.end())
        return kept->second;
    if (layouts_.size() >= kLayoutsKept)
        layouts_.clear();
    // Laid out in the visible box, not the screen-sized picture behind it.
    return layouts_.emplace(std::move(key), layoutReadout(content, box, faceMeasure()))
        .first->second;
}

void ReadoutBox::draw(Content content) {
    content.options.covered = covered_;
    const ReadoutContent r = readoutContent(content.ji, content.fun, content.elapsedMinutes,
                                            content.tsize, content.startTimeSet, content.options);
    const QList<ReadoutLine> &lines = layout(r);
    if (shown_ && shown_->lines == lines && shown_->box == picture_->size())
        return; // the picture shows just this already

    QImage &picture = picture_->image();
    const qreal dpr = picture.devicePixelRatio();
    // Only what can be seen is filled: the box is grey but for the last
    // lines, so grey under those lines is all it needs, also where they
    // reached past the box. A box of a new size, or the first, is made grey
    // all over.
    const QRect box = deviceRect(QRect(QPoint(0, 0), picture_->size()), dpr) & picture.rect();
    const bool sameBox = shown_ && shown_->box == picture_->size();
    QRegion changed;
    if (shown_) {
        for (std::size_t i = 0; i < shown_->pixels.size(); ++i) {
            if (shown_->coverages[i])
                fillUnder(picture, *shown_->coverages[i], kGround);
            else
                fillPixels(picture, shown_->pixels[i], kGround);
            changed += logicalRect(shown_->pixels[i], dpr);
        }
    }
    if (!sameBox)
        fillPixels(picture, box, kGround);
    Shown shown{lines, picture_->size(), {}, {}};
    for (const ReadoutLine &line : lines) {
        const QFont font = japaneseFont(line.points);
        if (glyphsFilledAsPaths(font.pixelSize(), dpr)) {
            // Large text is laid over from its coverage rather than filled
            // from its glyphs' outlines each time.
            std::shared_ptr<const Coverage> kept = coverage(line);
            blendCoverage(picture, *kept, kText);
            shown.pixels.push_back(kept->bounds());
            shown.coverages.push_back(std::move(kept));
        } else {
            // Qt draws small text from its own glyph cache.
            const QFontMetrics metrics(font);
            const QPoint at(line.x, line.y);
            Canvas c(picture);
            c.fontColor = clYellow;
            c.brushClear = true;
            c.fontPoints = line.points;
            c.textOut(at.x(), at.y(), line.text);
            shown.pixels.push_back(
                deviceRect(textReach(metrics, line.text, at, font.pixelSize()), dpr) &
                picture.rect());
            shown.coverages.emplace_back();
        }
        changed += logicalRect(shown.pixels.back(), dpr);
    }
    // Within the same box only the old and the new lines' pixels changed.
    if (!sameBox)
        changed = picture_->rect();
    else
        changed &= picture_->rect();
    shown_ = std::move(shown);
    picture_->refresh(changed);
}

std::shared_ptr<const Coverage> ReadoutBox::coverage(const ReadoutLine &line) {
    const auto key = std::make_tuple(line.text, line.points, line.x, line.y);
    if (auto kept = coverages_.find(key))
        return kept;
    const QImage &picture = picture_->image();
    const qreal dpr = picture.devicePixelRatio();
    const QFont font = japaneseFont(line.points);
    const QFontMetrics metrics(font);
    const QPoint at(line.x, line.y);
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
        deviceRect(textReach(metrics, line.text, at, font.pixelSize()), dpr) & picture.rect();
    const QRect ink = deviceRect(metrics.boundingRect(line.text)
                                     .translated(at.x(), at.y() + metrics.ascent())
                                     .adjusted(-2, -2, 2, 2),
                                 dpr) &
                      reach;
    const auto write = [&](const QRect &area) {
        fillPixels(scratch_, area, qRgb(0, 0, 0));
        Canvas c(scratch_);
        c.fontColor = clWhite;
        c.brushClear = true;
        c.fontPoints = line.points;
        c.textOut(at.x(), at.y(), line.text);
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
