// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/coverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Untouched pixels in a row beyond which a run is split: a shorter gap costs
// two codes inside the run, less than another run.
constexpr int kSplitGap = 32;

QRect clipped(const QImage &image, const QRect &area) {
    return area.intersected(image.rect());
}

} // namespace

Coverage Coverage::fromDrawing(const QImage &image, const QRect &area) {
    Coverage c;
    const QRect a = clipped(image, area);
    int left = a.right() + 1, right = a.left() - 1, top = -1, bottom = -1;
    for (int y = a.top(); y <= a.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int x = a.left();
        while (x <= a.right()) {
            while (x <= a.right() && qBlue(line[x]) == 0)
                ++x;
            if (x > a.right())
                break;
            // A run goes on across short gaps, up to its last touched pixel.
            const int start = x;
            int last = x;
            for (int gap = 0; x <= a.right() && gap < kSplitGap; ++x) {
                if (qBlue(line[x]) != 0) {
                    last = x;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            x = last + 1;
            Run run{y, start, last - start + 1, static_cast<std::uint32_t>(c.codes_.size()), 0, 0};
            for (int i = start; i <= last;) {
                const int v = qBlue(line[i]);
                if (v == 0 || v == 255) {
                    int count = 1;
                    while (i + count <= last && count < 255 && qBlue(line[i + count]) == v)
                        ++count;
                    c.codes_.push_back(static_cast<std::uint8_t>(v));
                    c.codes_.push_back(static_cast<std::uint8_t>(count));
                    i += count;
                } else {
                    c.codes_.push_back(static_cast<std::uint8_t>(v));
                    ++i;
                }
            }
            for (int i = start; i <= last;) {
                if (qBlue(line[i]) != 255) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j <= last && qBlue(line[j]) == 255)
                    ++j;
                if (j - i > run.solidLength) {
                    run.solidX = i;
                    run.solidLength = j - i;
                }
                i = j;
            }
            c.runs_.push_back(run);
            left = std::min(left, start);
            right = std::max(right, last);
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    if (!c.runs_.empty())
        c.bounds_ = QRect(QPoint(left, top), QPoint(right, bottom));
    c.runs_.shrink_to_fit();
    c.codes_.shrink_to_fit();
    return c;
}

std::pair<const Coverage::Run *, const Coverage::Run *> Coverage::runsOnRow(int y) const {
    const auto byRow = [](const Run &run, int row) { return run.y < row; };
    const Run *first = std::lower_bound(runs_.data(), runs_.data() + runs_.size(), y, byRow);
    const Run *last = first;
    while (last != runs_.data() + runs_.size() && last->y == y)
        ++last;
    return {first, last};
}

void Coverage::values(const Run &run, std::uint8_t *out) const {
    visit(
        run, [&](int x, int count, std::uint8_t v) { std::fill_n(out + (x - run.x), count, v); },
        [&](int x, std::uint8_t v) { out[x - run.x] = v; });
}

std::size_t Coverage::bytes() const {
    return sizeof(Coverage) + runs_.capacity() * sizeof(Run) + codes_.capacity();
}

void blendCoverage(QImage &image, const Coverage &coverage, QRgb colour) {
    const int width = image.width();
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Coverage::Run &run : coverage.runs()) {
        if (run.y < 0 || run.y >= image.height())
            continue;
        auto *line = reinterpret_cast<QRgb *>(bits + run.y * stride);
        if (run.x >= 0 && run.x + run.length <= width) {
            coverage.visit(
                run,
                [&](int x, int count, std::uint8_t v) {
                    if (v == 255)
                        std::fill_n(line + x, count, colour);
                },
                [&](int x, std::uint8_t v) { line[x] = blendCovered(line[x], colour, v); });
        } else {
            // A run reaching past the picture's edges, as text cut by the box.
            coverage.visit(
                run,
                [&](int x, int count, std::uint8_t v) {
                    const int from = std::max(x, 0);
                    const int to = std::min(x + count, width);
                    if (v == 255 && from < to)
                        std::fill(line + from, line + to, colour);
                },
                [&](int x, std::uint8_t v) {
                    if (x >= 0 && x < width)
                        line[x] = blendCovered(line[x], colour, v);
                });
        }
    }
}

void restoreUnder(QImage &image, const QImage &source, const Coverage &coverage,
                  const std::vector<const Coverage *> &next) {
    // Rows come in order, so each next coverage is followed with a cursor.
    std::vector<const Coverage::Run *> cursors;
    for (const Coverage *n : next)
        cursors.push_back(n->runs().data());
    std::vector<std::pair<int, int>> covered; // [from, to) on the row
    uchar *bits = image.bits();
    const uchar *sourceBits = source.constBits();
    const qsizetype stride = image.bytesPerLine();
    for (const Coverage::Run &run : coverage.runs()) {
        if (run.y < 0 || run.y >= image.height())
            continue;
        covered.clear();
        for (std::size_t k = 0; k < next.size(); ++k) {
            const Coverage::Run *end = next[k]->runs().data() + next[k]->runs().size();
            const Coverage::Run *&r = cursors[k];
            while (r != end && r->y < run.y)
                ++r;
            for (const Coverage::Run *on = r; on != end && on->y == run.y; ++on) {
                if (on->solidLength > 0)
                    covered.emplace_back(on->solidX, on->solidX + on->solidLength);
            }
        }
        if (covered.size() > 1)
            std::sort(covered.begin(), covered.end());
        auto *line = reinterpret_cast<QRgb *>(bits + run.y * stride);
        const auto *back = reinterpret_cast<const QRgb *>(sourceBits + run.y * stride);
        const auto copy = [&](int from, int to) {
            from = std::max(from, 0);
            to = std::min(to, image.width());
            if (from < to)
                std::memcpy(line + from, back + from,
                            static_cast<std::size_t>(to - from) * sizeof(QRgb));
        };
        int x = run.x;
        const int end = run.x + run.length;
        for (const auto &[from, to] : covered) {
            if (to <= x)
                continue;
            if (from >= end)
                break;
            copy(x, from);
            x = std::max(x, to);
        }
        copy(x, end);
    }
}

namespace {

// A stretch [from, to) of pixels on row y.
struct Stretch {
    int y;
    int from;
    int to;
    bool operator<(const Stretch &o) const { return y != o.y ? y < o.y : from < o.from; }
};

// The stretches the runs of `coverages` reach, merged where they overlap.
std::vector<Stretch> stretchesOf(const std::vector<const Coverage *> &coverages) {
    // Each coverage's runs come in order already: merged, not sorted.
    std::vector<Stretch> all;
    for (const Coverage *c : coverages) {
        const auto middle = static_cast<std::ptrdiff_t>(all.size());
        for (const Coverage::Run &run : c->runs())
            all.push_back({run.y, run.x, run.x + run.length});
        std::inplace_merge(all.begin(), all.begin() + middle, all.end());
    }
    std::vector<Stretch> merged;
    for (const Stretch &s : all) {
        if (!merged.empty() && merged.back().y == s.y && s.from <= merged.back().to)
            merged.back().to = std::max(merged.back().to, s.to);
        else
            merged.push_back(s);
    }
    return merged;
}

// Lays `colour` through `coverage` only inside `within`.
void blendWithin(QImage &image, const Coverage &coverage, QRgb colour,
                 const std::vector<Stretch> &within) {
    auto s = within.begin();
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Coverage::Run &run : coverage.runs()) {
        if (run.y < 0 || run.y >= image.height())
            continue;
        while (s != within.end() && s->y < run.y)
            ++s;
        auto *line = reinterpret_cast<QRgb *>(bits + run.y * stride);
        for (auto t = s; t != within.end() && t->y == run.y; ++t) {
            const int from = std::max({t->from, run.x, 0});
            const int to = std::min({t->to, run.x + run.length, image.width()});
            if (from >= to)
                continue;
            coverage.visit(
                run,
                [&](int x, int count, std::uint8_t v) {
                    const int a = std::max(x, from);
                    const int b = std::min(x + count, to);
                    if (v == 255 && a < b)
                        std::fill(line + a, line + b, colour);
                },
                [&](int x, std::uint8_t v) {
                    if (x >= from && x < to)
                        line[x] = blendCovered(line[x], colour, v);
                });
        }
    }
}

} // namespace

void composeAll(QImage &screen, const QImage &base, const std::vector<Layer> &layers) {
    copyPixels(screen, base, screen.rect());
    for (const Layer &layer : layers)
        blendCoverage(screen, *layer.coverage, layer.colour);
}

std::vector<const Coverage *> recompose(QImage &screen, const QImage &base,
                                        const std::vector<Layer> &shown,
                                        const std::vector<Layer> &next) {
    std::vector<const Coverage *> changed;
    std::vector<bool> moved(next.size());
    for (std::size_t i = 0; i < next.size(); ++i) {
        moved[i] = !(shown[i] == next[i]);
        if (moved[i]) {
            changed.push_back(shown[i].coverage.get());
            changed.push_back(next[i].coverage.get());
        }
    }
    if (changed.empty())
        return changed;
    const std::vector<Stretch> region = stretchesOf(changed);
    // The base under every changed pixel, but where a next layer covers it
    // fully: whatever lies beneath such a pixel ends under that layer's colour.
    std::vector<const Coverage *> covering;
    for (const Layer &layer : next)
        covering.push_back(layer.coverage.get());
    for (const Coverage *c : changed)
        restoreUnder(screen, base, *c, covering);
    // The layers again in order: a changed one whole, one that stays only
    // where the pixels were put back.
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (moved[i])
            blendCoverage(screen, *next[i].coverage, next[i].colour);
        else
            blendWithin(screen, *next[i].coverage, next[i].colour, region);
    }
    return changed;
}

void fillUnder(QImage &image, const Coverage &coverage, QRgb colour) {
    for (const Coverage::Run &run : coverage.runs()) {
        if (run.y < 0 || run.y >= image.height())
            continue;
        const int from = std::max(run.x, 0);
        const int to = std::min(run.x + run.length, image.width());
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(run.y));
        if (from < to)
            std::fill(line + from, line + to, colour);
    }
}

void copyPixels(QImage &image, const QImage &source, const QRect &area) {
    const QRect a = clipped(image, area);
    if (a.isEmpty())
        return;
    if (a == image.rect() && image.bytesPerLine() == source.bytesPerLine()) {
        std::memcpy(image.bits(), source.constBits(),
                    static_cast<std::size_t>(image.sizeInBytes()));
        return;
    }
    for (int y = a.top(); y <= a.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        std::memcpy(line + a.left(), from + a.left(),
                    static_cast<std::size_t>(a.width()) * sizeof(QRgb));
    }
}

void fillPixels(QImage &image, const QRect &area, QRgb colour) {
    const QRect a = clipped(image, area);
    for (int y = a.top(); y <= a.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + a.left(), line + a.right() + 1, colour);
    }
}

std::vector<QRect> repaintBands(const std::vector<const Coverage *> &coverages, qreal dpr,
                                int bandHeight) {
    struct Reach {
        int top = 0;
        int bottom = -1; // logical rows, none yet
        int left = 0;
        int right = 0; // device columns, inclusive
    };
    struct Band {
        int top = 0;
        int bottom = -1;
        std::vector<std::pair<int, int>> reach; // logical columns, inclusive
    };
    int firstBand = 0;
    int lastBand = -1;
    for (const Coverage *c : coverages) {
        if (c->isEmpty())
            continue;
        const QRect b = logicalRect(c->bounds(), dpr);
        firstBand =
            lastBand < firstBand ? b.top() / bandHeight : std::min(firstBand, b.top() / bandHeight);
        lastBand = std::max(lastBand, b.bottom() / bandHeight);
    }
    if (lastBand < firstBand)
        return {};
    std::vector<Band> bands(static_cast<std::size_t>(lastBand - firstBand + 1));
    std::vector<Reach> reach(bands.size());
    for (const Coverage *c : coverages) {
        // A coverage reaches one stretch per band, from its leftmost to its
        // rightmost touched pixel there.
        std::fill(reach.begin(), reach.end(), Reach{});
        for (const Coverage::Run &run : c->runs()) {
            const int top = static_cast<int>(std::floor(run.y / dpr));
            const int bottom = static_cast<int>(std::ceil((run.y + 1) / dpr)) - 1;
            for (int band = top / bandHeight; band <= bottom / bandHeight; ++band) {
                Reach &r = reach[static_cast<std::size_t>(band - firstBand)];
                const int rowsTop = std::max(top, band * bandHeight);
                const int rowsBottom = std::min(bottom, band * bandHeight + bandHeight - 1);
                if (r.bottom < r.top) {
                    r = Reach{rowsTop, rowsBottom, run.x, run.x + run.length - 1};
                } else {
                    r.top = std::min(r.top, rowsTop);
                    r.bottom = std::max(r.bottom, rowsBottom);
                    r.left = std::min(r.left, run.x);
                    r.right = std::max(r.right, run.x + run.length - 1);
                }
            }
        }
        for (std::size_t i = 0; i < reach.size(); ++i) {
            const Reach &r = reach[i];
            if (r.bottom < r.top)
                continue;
            Band &band = bands[i];
            band.top = band.bottom < band.top ? r.top : std::min(band.top, r.top);
            band.bottom = std::max(band.bottom, r.bottom);
            const QRect columns = logicalRect(QRect(r.left, 0, r.right - r.left + 1, 1), dpr);
            band.reach.emplace_back(columns.left(), columns.right());
        }
    }
    std::vector<QRect> rects;
    for (Band &b : bands) {
        if (b.reach.empty())
            continue;
        std::sort(b.reach.begin(), b.reach.end());
        int left = b.reach.front().first;
        int right = b.reach.front().second;
        for (const auto &[l, r] : b.reach) {
            // Stretches that overlap or touch make one rectangle.
            if (l <= right + 1) {
                right = std::max(right, r);
            } else {
                rects.emplace_back(QPoint(left, b.top), QPoint(right, b.bottom));
                left = l;
                right = r;
            }
        }
        rects.emplace_back(QPoint(left, b.top), QPoint(right, b.bottom));
    }
    return rects;
}

QRect logicalRect(const QRect &device, qreal dpr) {
    if (device.isEmpty())
        return {};
    const int left = static_cast<int>(std::floor(device.left() / dpr));
    const int top = static_cast<int>(std::floor(device.top() / dpr));
    const int right = static_cast<int>(std::ceil((device.right() + 1) / dpr));
    const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / dpr));
    return QRect(left, top, right - left, bottom - top);
}

QRect deviceRect(const QRect &logical, qreal dpr) {
    if (logical.isEmpty())
        return {};
    const int left = static_cast<int>(std::floor(logical.left() * dpr));
    const int top = static_cast<int>(std::floor(logical.top() * dpr));
    const int right = static_cast<int>(std::ceil((logical.right() + 1) * dpr));
    const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * dpr));
    return QRect(left, top, right - left, bottom - top);
}
