// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/readout_box.h"

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/picture.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

const QRgb kGround = qRgb(128, 128, 128); // clGray
const QRgb kText = qRgb(255, 255, 0);     // clYellow

// More layouts than any lesson shows: the times of the day and many elapsed
// times, with and without each option, in a few box sizes.
constexpr std::size_t kLayoutsKept = 8192;

} // namespace

ReadoutBox::ReadoutBox(Picture *picture, Picture *dial)
    : picture_(picture)
    , dial_(dial)
    , measure_{[this](const QString &text, int points) {
                   return metrics(points).horizontalAdvance(text);
               },
               [this](int points) {
                   // The same for every character.
                   return metrics(points).height();
               }} {}

const QFontMetrics &ReadoutBox::metrics(std::int32_t points) {
    return metrics_.try_emplace(points, japaneseFont(points)).first->second;
}

const QFontMetricsF &ReadoutBox::metricsF(std::int32_t points) {
    return metricsF_.try_emplace(points, japaneseFont(points)).first->second;
}

const ReadoutBox::Layout &ReadoutBox::layout(const ReadoutContent &content) {
    const QSize box = picture_->size();
    auto key = std::make_tuple(content.text, content.points, content.reading, content.fitted,
                               box.width(), box.height());
    const auto kept = layouts_.find(key);
    if (kept != layouts_.end())
        return kept->second;
    if (layouts_.size() >= kLayoutsKept)
        layouts_.clear();
    // Laid out in the visible box, not the screen-sized picture behind it.
    Layout l{layoutReadout(content, box, measure_), {}};
    if (advances_.size() >= kLayoutsKept)
        advances_.clear();
    for (const ReadoutLine &line : l.lines) {
        // Each character where the text puts it: after the advance, in
        // fractions of a pixel, of those before it. The texts a lesson shows
        // begin alike (the hour, 時), so each beginning is measured once.
        const QFontMetricsF &m = metricsF(line.points);
        for (qsizetype i = 0; i < line.text.size(); ++i) {
            if (line.text[i] == u' ')
                continue;
            const QString before = line.text.left(i);
            const auto [at, isNew] = advances_.try_emplace({line.points, before}, 0.0);
            if (isNew)
                at->second = m.horizontalAdvance(before);
            l.glyphs.push_back(
                {line.text[i], line.points, line.x + at->second, static_cast<double>(line.y)});
        }
    }
    return layouts_.emplace(std::move(key), std::move(l)).first->second;
}

void ReadoutBox::draw(Content content) {
    content.options.covered = covered_;
    const ReadoutContent r = readoutContent(content.ji, content.fun, content.elapsedMinutes,
                                            content.tsize, content.startTimeSet, content.options);
    const Layout &l = layout(r);
    if (shown_ && shown_->lines == l.lines && shown_->box == picture_->size())
        return; // the picture shows just this already

    QImage &picture = picture_->image();
    const qreal dpr = picture.devicePixelRatio();
    const bool sameBox = shown_ && shown_->box == picture_->size();
    Shown shown{l.lines, picture_->size(), {}};
    for (const Glyph &g : l.glyphs) {
        std::shared_ptr<const Coverage> kept = coverage(g);
        if (!kept->isEmpty())
            shown.glyphs.push_back(std::move(kept));
    }
    QRegion changed = picture_->rect();
    if (sameBox) {
        // The box is grey but where the shown characters' pixels lie. Only
        // the characters that come or go change anything (one kept at its
        // size and place stands as it stood): their pixels are made grey, and
        // every character touching them is laid over there again, in order.
        const auto among = [](const std::vector<std::shared_ptr<const Coverage>> &glyphs,
                              const std::shared_ptr<const Coverage> &g) {
            return std::find(glyphs.begin(), glyphs.end(), g) != glyphs.end();
        };
        std::vector<const Coverage *> comingOrGoing;
        QRect was;
        QRect is;
        for (const std::shared_ptr<const Coverage> &g : shown_->glyphs) {
            if (!among(shown.glyphs, g)) {
                comingOrGoing.push_back(g.get());
                was |= g->bounds();
            }
        }
        for (const std::shared_ptr<const Coverage> &g : shown.glyphs) {
            if (!among(shown_->glyphs, g)) {
                comingOrGoing.push_back(g.get());
                is |= g->bounds();
            }
        }
        if (comingOrGoing.size() > shown.glyphs.size()) {
            // Most of the text changes, as the reading's kana do at a step:
            // putting grey under the old characters and laying the new ones
            // over is cheaper than finding where the changed ones lie. Only
            // those that come or go, and every character whose box meets
            // theirs (and so on, as boxes chain along a line), are taken:
            // a character left out shares no pixel with any taken, so the
            // time's big digits stand while only the reading's line changes.
            const std::vector<std::shared_ptr<const Coverage>> &before = shown_->glyphs;
            std::vector<char> oldTaken(before.size(), 0);
            std::vector<char> newTaken(shown.glyphs.size(), 0);
            std::vector<QRect> taken;
            for (std::size_t i = 0; i < before.size(); ++i) {
                if (!among(shown.glyphs, before[i])) {
                    oldTaken[i] = 1;
                    taken.push_back(before[i]->bounds());
                }
            }
            for (std::size_t i = 0; i < shown.glyphs.size(); ++i) {
                if (!among(before, shown.glyphs[i])) {
                    newTaken[i] = 1;
                    taken.push_back(shown.glyphs[i]->bounds());
                }
            }
            const auto meetsTaken = [&](const QRect &b) {
                return std::any_of(taken.begin(), taken.end(),
                                   [&](const QRect &t) { return t.intersects(b); });
            };
            for (bool grew = true; grew;) {
                grew = false;
                const auto takeMeeting = [&](const std::vector<std::shared_ptr<const Coverage>> &gs,
                                             std::vector<char> &flags) {
                    for (std::size_t i = 0; i < gs.size(); ++i) {
                        if (!flags[i] && meetsTaken(gs[i]->bounds())) {
                            flags[i] = 1;
                            taken.push_back(gs[i]->bounds());
                            grew = true;
                        }
                    }
                };
                takeMeeting(before, oldTaken);
                takeMeeting(shown.glyphs, newTaken);
            }
            QRegion reach;
            for (std::size_t i = 0; i < before.size(); ++i) {
                if (oldTaken[i]) {
                    fillUnder(picture, *before[i], kGround);
                    reach += logicalRect(before[i]->bounds(), dpr);
                }
            }
            for (std::size_t i = 0; i < shown.glyphs.size(); ++i) {
                if (newTaken[i]) {
                    blendCoverage(picture, *shown.glyphs[i], kText);
                    reach += logicalRect(shown.glyphs[i]->bounds(), dpr);
                }
            }
            changed &= reach;
            shown_ = std::move(shown);
            picture_->refresh(changed);
            return;
        }
        const std::vector<RowSpan> region = runsOf(comingOrGoing);
        if (!region.empty()) {
            fillSpans(picture, region, kGround);
            // A character clear of the changed pixels' box has none to lay.
            const QRect reach = was | is;
            for (const std::shared_ptr<const Coverage> &g : shown.glyphs) {
                if (g->bounds().intersects(reach))
                    blendCoverageWithin(picture, *g, kText, region);
            }
        }
        changed &= QRegion(logicalRect(was, dpr)) + logicalRect(is, dpr);
    } else {
        // A box of a new size, or the first, is made grey all over; grey
        // also under the last characters, where they reached past the box.
        if (shown_) {
            for (const std::shared_ptr<const Coverage> &g : shown_->glyphs)
                fillUnder(picture, *g, kGround);
        }
        const QRect box = deviceRect(QRect(QPoint(0, 0), picture_->size()), dpr) & picture.rect();
        fillPixels(picture, box, kGround);
        for (const std::shared_ptr<const Coverage> &g : shown.glyphs)
            blendCoverage(picture, *g, kText);
    }
    shown_ = std::move(shown);
    picture_->refresh(changed);
}

std::shared_ptr<const Coverage> ReadoutBox::coverage(const Glyph &g) {
    const auto key = std::make_tuple(g.c.unicode(), g.points, g.x, g.y);
    if (auto kept = coverages_.find(key))
        return kept;
    const QImage &picture = picture_->image();
    const qreal dpr = picture.devicePixelRatio();
    const QFontMetrics &metrics = this->metrics(g.points);
    const QString text(g.c);
    const QPointF at(g.x, g.y);
    // Written in white on black at the character's own place, as on a
    // picture of the readout picture's size and density: the rasterizer then
    // covers each pixel as it would there. The scratch picture holds only the
    // part of that picture the character can reach, and is kept; only the ink's box as the font's
    // metrics give it is made black and read back. Should the character touch that box's edge after
    // all, all it can reach is.
    const QRect reach =
        deviceRect(QRect(qFloor(at.x()) - metrics.height(), qFloor(at.y()) - metrics.height(),
                         3 * metrics.height(), 3 * metrics.height()),
                   dpr) &
        picture.rect();
    const QRect ink = deviceRect(metrics.boundingRect(text)
                                     .translated(qFloor(at.x()), qFloor(at.y()) + metrics.ascent())
                                     .adjusted(-2, -2, 3, 3),
                                 dpr) &
                      reach;
    Coverage written;
    if (!reach.isEmpty()) {
        const QPoint origin = reach.topLeft();
        const QSize needed = reach.size();
        if (scratch_.width() < needed.width() || scratch_.height() < needed.height() ||
            scratch_.devicePixelRatio() != dpr) {
            scratch_ = QImage(needed.expandedTo(scratch_.size()), QImage::Format_RGB32);
            scratch_.setDevicePixelRatio(dpr);
        }
        // Rectangles of the whole picture, on the scratch picture.
        const auto local = [&](const QRect &r) { return r.translated(-origin); };
        const auto write = [&](const QRect &area) {
            fillPixels(scratch_, local(area), qRgb(0, 0, 0));
            Canvas canvas(scratch_);
            canvas.setDeviceOrigin(origin);
            canvas.fontColor = clWhite;
            canvas.brushClear = true;
            canvas.fontPoints = g.points;
            canvas.textOut(at, text);
        };
        const auto blank = [&](const QRect &line) {
            const QRect l = local(line);
            for (int y = l.top(); y <= l.bottom(); ++y) {
                const auto *row = reinterpret_cast<const QRgb *>(scratch_.constScanLine(y));
                for (int x = l.left(); x <= l.right(); ++x) {
                    if (qBlue(row[x]) != 0)
                        return false;
                }
            }
            return true;
        };
        write(ink);
        const bool inkInside = ink.isValid() &&
                               blank(QRect(ink.topLeft(), QSize(ink.width(), 1))) &&
                               blank(QRect(ink.bottomLeft(), QSize(ink.width(), 1))) &&
                               blank(QRect(ink.topLeft(), QSize(1, ink.height()))) &&
                               blank(QRect(ink.topRight(), QSize(1, ink.height())));
        if (!inkInside)
            write(reach);
        written = Coverage::fromDrawing(scratch_, local(inkInside ? ink : reach), origin);
    }
    if (coverages_.size() == 0) {
        // Room for the characters of every text a lesson shows in a few box
        // sizes, three times the dial picture.
        coverages_.setBudget(3 * static_cast<std::size_t>(dial_->image().sizeInBytes()));
    }
    return coverages_.insert(key, std::move(written));
}
