// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/coverage.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Untouched pixels in a row beyond which a run is split: a shorter gap costs
// two codes inside the run, less than another run.
constexpr int kSplitGap = 32;

QRect clipped(const QImage &image, const QRect &area) {
    return area.intersected(image.rect());
}

// What an opaque colour leaves through each coverage over one ground, worked
// out once: most of a shape's edge lies over a single ground (a hand over the
// white disc, a character over the box's grey), and there a pixel is then
// looked up instead of blended.
struct OverGround {
    QRgb ground = 0;
    QRgb colour = 0;
    std::array<QRgb, 256> pixel{};
};

const OverGround &overGround(QRgb ground, QRgb colour) {
    // A few pairs of ground and colour are all a window uses: the hands'
    // colours over the disc and the ticks, the text over the box.
    constexpr std::size_t kKept = 8;
    thread_local std::array<OverGround, kKept> kept;
    thread_local std::size_t count = 0;
    thread_local std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (kept[i].ground == ground && kept[i].colour == colour)
            return kept[i];
    }
    OverGround &made = kept[next];
    next = (next + 1) % kKept;
    count = std::min(count + 1, kKept);
    made.ground = ground;
    made.colour = colour;
    for (std::uint32_t c = 0; c < 256; ++c)
        made.pixel[c] = blendCovered(ground, colour, c);
    return made;
}

// Blends one partly covered pixel; the ground is taken from the first such
// pixel of a shape.
class EdgeBlend {
public:
    explicit EdgeBlend(QRgb colour)
        : colour_(colour) {}
    void operator()(QRgb &pixel, std::uint8_t coverage) {
        const QRgb d = pixel;
        if (over_ == nullptr)
            over_ = &overGround(d, colour_);
        pixel = d == over_->ground ? over_->pixel[coverage] : blendCovered(d, colour_, coverage);
    }

private:
    QRgb colour_;
    const OverGround *over_ = nullptr;
};

} // namespace

Coverage Coverage::fromDrawing(const QImage &image, const QRect &area, QPoint origin) {
    const QRect a = clipped(image, area);
    std::vector<RowSpan> rows;
    for (int y = a.top(); y <= a.bottom(); ++y)
        rows.push_back({y, a.left(), a.right() + 1});
    return fromDrawing(image, rows, origin);
}

namespace {

// Whether none, or all, of the eight pixels from x are touched by a drawing in
// white on black.
bool noneOf8(const QRgb *line, int x) {
    return ((line[x] | line[x + 1] | line[x + 2] | line[x + 3] | line[x + 4] | line[x + 5] |
             line[x + 6] | line[x + 7]) &
            0xff) == 0;
}

bool allOf8(const QRgb *line, int x) {
    return (line[x] & line[x + 1] & line[x + 2] & line[x + 3] & line[x + 4] & line[x + 5] &
            line[x + 6] & line[x + 7] & 0xff) == 0xff;
}

} // namespace

Coverage Coverage::fromDrawing(const QImage &image, const std::vector<RowSpan> &spans,
                               QPoint origin) {
    // Built where earlier coverages were, then copied out at their size: one
    // allocation each rather than a vector grown and cut down. The codes are
    // written through a pointer into room made beforehand for the most a row
    // can need, two codes a pixel.
    thread_local std::vector<Run> runs;
    thread_local std::vector<std::uint8_t> codes;
    runs.clear();
    std::size_t used = 0;
    int left = INT_MAX, right = INT_MIN, top = -1, bottom = -1;
    const int width = image.width();
    const int height = image.height();
    const uchar *bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    for (const RowSpan &span : spans) {
        if (span.y < 0 || span.y >= height)
            continue;
        const int y = span.y;
        const int first = std::max(span.from, 0);
        const int end = std::min(span.to, width) - 1; // last pixel
        if (first > end)
            continue;
        const auto *line = reinterpret_cast<const QRgb *>(bits + y * stride);
        const std::size_t most = used + 2 * static_cast<std::size_t>(end - first + 1);
        if (codes.size() < most)
            codes.resize(std::max(most, 2 * codes.size()));
        std::uint8_t *out = codes.data() + used;
        int x = first;
        while (x <= end) {
            // Untouched pixels are most of what is read: eight at a time.
            while (x + 8 <= end + 1 && noneOf8(line, x))
                x += 8;
            while (x <= end && qBlue(line[x]) == 0)
                ++x;
            if (x > end)
                break;
            // A run goes on across short gaps, up to its last touched pixel:
            // each partly covered pixel a code, each stretch of fully covered
            // or of untouched ones a code and its length.
            Run run{y, x, 0, static_cast<std::uint32_t>(out - codes.data()), 0, 0};
            int last = x;
            while (true) {
                // x is touched here.
                const int v = qBlue(line[x]);
                if (v == 255) {
                    // The middle of a shape is fully covered: eight at a time.
                    const int from = x++;
                    while (x + 8 <= end + 1 && allOf8(line, x))
                        x += 8;
                    while (x <= end && qBlue(line[x]) == 255)
                        ++x;
                    int length = x - from;
                    if (length > run.solidLength) {
                        run.solidX = from;
                        run.solidLength = length;
                    }
                    while (length > 0) {
                        const int part = std::min(length, 255);
                        *out++ = 255;
                        *out++ = static_cast<std::uint8_t>(part);
                        length -= part;
                    }
                    last = x - 1;
                } else {
                    *out++ = static_cast<std::uint8_t>(v);
                    last = x++;
                }
                // The untouched pixels after it: a gap within the run, or
                // its end.
                const int gapFrom = x;
                while (x + 8 <= end + 1 && x + 8 - gapFrom <= kSplitGap && noneOf8(line, x))
                    x += 8;
                while (x <= end && x - gapFrom < kSplitGap && qBlue(line[x]) == 0)
                    ++x;
                if (x > end || x - gapFrom == kSplitGap)
                    break;
                if (x > gapFrom) {
                    *out++ = 0;
                    *out++ = static_cast<std::uint8_t>(x - gapFrom);
                }
            }
            run.length = last - run.x + 1;
            runs.push_back(run);
            left = std::min(left, run.x);
            right = std::max(right, last);
            if (top < 0)
                top = y;
            bottom = y;
        }
        used = static_cast<std::size_t>(out - codes.data());
    }
    Coverage c;
    if (!runs.empty())
        c.bounds_ = QRect(QPoint(left, top), QPoint(right, bottom)).translated(origin);
    if (!origin.isNull()) {
        for (Run &run : runs) {
            run.y += origin.y();
            run.x += origin.x();
            run.solidX += origin.x();
        }
    }
    c.runs_.assign(runs.begin(), runs.end());
    c.codes_.assign(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(used));
    return c;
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
    const int height = image.height();
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const std::vector<Coverage::Run> &runs = coverage.runs();
    // A hand's runs lie a row apart, each on lines of its own that the
    // hardware does not fetch ahead: asked for a few runs ahead, they arrive
    // while the runs before them are blended.
    constexpr std::size_t kAhead = 8;
    const auto prefetch = [&](std::size_t i) {
        if (i < runs.size() && runs[i].y >= 0 && runs[i].y < height)
            __builtin_prefetch(bits + runs[i].y * stride + std::max(runs[i].x, 0) * 4, 1);
    };
    for (std::size_t i = 0; i < kAhead; ++i)
        prefetch(i);
    EdgeBlend edge(colour);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Coverage::Run &run = runs[i];
        prefetch(i + kAhead);
        if (run.y < 0 || run.y >= height)
            continue;
        auto *line = reinterpret_cast<QRgb *>(bits + run.y * stride);
        if (run.x >= 0 && run.x + run.length <= width) {
            coverage.visit(
                run,
                [&](int x, int count, std::uint8_t v) {
                    if (v == 255)
                        std::fill_n(line + x, count, colour);
                },
                [&](int x, std::uint8_t v) { edge(line[x], v); });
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
                        edge(line[x], v);
                });
        }
    }
}

namespace {

void addRuns(std::vector<RowSpan> &to, const Coverage &coverage) {
    for (const Coverage::Run &run : coverage.runs())
        to.push_back({run.y, run.x, run.x + run.length});
}

// Where the runs of `a` and `b` share pixels.
void addOverlap(std::vector<RowSpan> &to, const Coverage &a, const Coverage &b) {
    const std::vector<Coverage::Run> &ra = a.runs();
    const std::vector<Coverage::Run> &rb = b.runs();
    std::size_t j = 0;
    for (const Coverage::Run &run : ra) {
        while (j < rb.size() && rb[j].y < run.y)
            ++j;
        for (std::size_t k = j; k < rb.size() && rb[k].y == run.y; ++k) {
            const int from = std::max(run.x, rb[k].x);
            const int to2 = std::min(run.x + run.length, rb[k].x + rb[k].length);
            if (from < to2)
                to.push_back({run.y, from, to2});
        }
    }
}

// Puts `all` in row order. It is made of a few pieces that are each in row
// order already (a coverage's runs, the overlap of two, a changed region), so
// the pieces are merged rather than the whole sorted: a step's few hundred
// stretches then cost a pass or two instead of a sort.
void inRowOrder(std::vector<RowSpan> &all) {
    constexpr std::size_t kMostPieces = 16;
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < all.size(); ++i) {
        if (all[i] < all[i - 1]) {
            starts.push_back(i);
            if (starts.size() > kMostPieces) {
                std::sort(all.begin(), all.end());
                return;
            }
        }
    }
    if (starts.size() == 1)
        return;
    std::vector<RowSpan> merged(all.size());
    while (starts.size() > 1) {
        std::vector<std::size_t> next;
        for (std::size_t k = 0; k < starts.size(); k += 2) {
            const auto from = static_cast<std::ptrdiff_t>(starts[k]);
            const auto middle =
                static_cast<std::ptrdiff_t>(k + 1 < starts.size() ? starts[k + 1] : all.size());
            const auto to =
                static_cast<std::ptrdiff_t>(k + 2 < starts.size() ? starts[k + 2] : all.size());
            std::merge(all.begin() + from, all.begin() + middle, all.begin() + middle,
                       all.begin() + to, merged.begin() + from);
            next.push_back(starts[k]);
        }
        all.swap(merged);
        starts.swap(next);
    }
}

// The stretches in row order, joined where they overlap.
std::vector<RowSpan> joined(std::vector<RowSpan> all) {
    inRowOrder(all);
    std::vector<RowSpan> merged;
    merged.reserve(all.size());
    for (const RowSpan &s : all) {
        if (!merged.empty() && merged.back().y == s.y && s.from <= merged.back().to)
            merged.back().to = std::max(merged.back().to, s.to);
        else
            merged.push_back(s);
    }
    return merged;
}

// Puts `source`'s pixels back into `image` over `stretches` (in row order),
// but for what one of `next` covers fully.
void restoreSpans(QImage &image, const QImage &source, const std::vector<RowSpan> &stretches,
                  const std::vector<const Coverage *> &next) {
    // Both images are of one size.
    const int width = image.width();
    const int height = image.height();
    // Rows come in order, so each next coverage is followed with a cursor.
    std::vector<const Coverage::Run *> cursors;
    for (const Coverage *n : next)
        cursors.push_back(n->runs().data());
    std::vector<std::pair<int, int>> covered; // [from, to) on the row
    uchar *bits = image.bits();
    const uchar *sourceBits = source.constBits();
    const qsizetype stride = image.bytesPerLine();
    // The source's rows are far apart and not otherwise read: asking for them
    // a few stretches ahead hides most of the wait for memory.
    constexpr std::size_t kAhead = 8;
    const auto prefetch = [&](std::size_t i) {
        if (i < stretches.size() && stretches[i].y >= 0 && stretches[i].y < height)
            __builtin_prefetch(sourceBits + stretches[i].y * stride +
                               std::max(stretches[i].from, 0) * 4);
    };
    for (std::size_t i = 0; i < kAhead; ++i)
        prefetch(i);
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const RowSpan &stretch = stretches[i];
        prefetch(i + kAhead);
        if (stretch.y < 0 || stretch.y >= height)
            continue;
        covered.clear();
        for (std::size_t k = 0; k < next.size(); ++k) {
            const Coverage::Run *end = next[k]->runs().data() + next[k]->runs().size();
            const Coverage::Run *&r = cursors[k];
            while (r != end && r->y < stretch.y)
                ++r;
            for (const Coverage::Run *on = r; on != end && on->y == stretch.y; ++on) {
                if (on->solidLength > 0)
                    covered.emplace_back(on->solidX, on->solidX + on->solidLength);
            }
        }
        if (covered.size() > 1)
            std::sort(covered.begin(), covered.end());
        auto *line = reinterpret_cast<QRgb *>(bits + stretch.y * stride);
        const auto *back = reinterpret_cast<const QRgb *>(sourceBits + stretch.y * stride);
        const auto copy = [&](int from, int to) {
            from = std::max(from, 0);
            to = std::min(to, width);
            if (from < to)
                std::memcpy(line + from, back + from,
                            static_cast<std::size_t>(to - from) * sizeof(QRgb));
        };
        int x = stretch.from;
        for (const auto &[from, to] : covered) {
            if (to <= x)
                continue;
            if (from >= stretch.to)
                break;
            copy(x, from);
            x = std::max(x, to);
        }
        copy(x, stretch.to);
    }
}

} // namespace

void blendCoverageWithin(QImage &image, const Coverage &coverage, QRgb colour,
                         const std::vector<RowSpan> &within) {
    const int width = image.width();
    const int height = image.height();
    auto s = within.begin();
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    EdgeBlend edge(colour);
    if (within.empty())
        return;
    // Only the runs on the rows `within` reaches: a long shape met by a few
    // rows is not walked from end to end.
    const std::vector<Coverage::Run> &runs = coverage.runs();
    const auto first = std::lower_bound(runs.begin(), runs.end(), within.front().y,
                                        [](const Coverage::Run &run, int y) { return run.y < y; });
    const int lastRow = within.back().y;
    for (auto r = first; r != runs.end() && r->y <= lastRow; ++r) {
        const Coverage::Run &run = *r;
        if (run.y < 0 || run.y >= height)
            continue;
        while (s != within.end() && s->y < run.y)
            ++s;
        auto *line = reinterpret_cast<QRgb *>(bits + run.y * stride);
        for (auto t = s; t != within.end() && t->y == run.y; ++t) {
            const int from = std::max({t->from, run.x, 0});
            const int to = std::min({t->to, run.x + run.length, width});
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
                        edge(line[x], v);
                });
        }
    }
}

void restoreUnder(QImage &image, const QImage &source, const Coverage &coverage,
                  const std::vector<const Coverage *> &next) {
    std::vector<RowSpan> stretches;
    addRuns(stretches, coverage);
    restoreSpans(image, source, joined(std::move(stretches)), next);
}

void composeAll(QImage &screen, const QImage &base, const std::vector<Layer> &layers) {
    copyPixels(screen, base, screen.rect());
    for (const Layer &layer : layers)
        blendCoverage(screen, *layer.coverage, layer.colour);
}

std::vector<const Coverage *> recompose(QImage &screen, const QImage &base,
                                        const std::vector<Layer> &shown,
                                        const std::vector<Layer> &next,
                                        const std::vector<RowSpan> &baseChanged) {
    std::vector<const Coverage *> changed;
    std::vector<bool> moved(next.size());
    for (std::size_t i = 0; i < next.size(); ++i) {
        moved[i] = !(shown[i] == next[i]);
        if (moved[i]) {
            changed.push_back(shown[i].coverage.get());
            changed.push_back(next[i].coverage.get());
        }
    }
    if (changed.empty() && baseChanged.empty())
        return changed;
    // The pixels to put back to the base: those a changed layer covered, and
    // those it covers now beneath a layer that stays above it. Elsewhere its
    // new pixels show the base and what stays beneath them, right for laying
    // it over at once.
    std::vector<RowSpan> back = baseChanged;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (!moved[i])
            continue;
        addRuns(back, *shown[i].coverage);
        for (std::size_t above = i + 1; above < next.size(); ++above) {
            if (!moved[above])
                addOverlap(back, *next[i].coverage, *next[above].coverage);
        }
    }
    const std::vector<RowSpan> region = joined(std::move(back));
    // What a next layer covers fully ends under that layer's colour, whatever
    // lies beneath, so it is not put back.
    std::vector<const Coverage *> covering;
    for (const Layer &layer : next)
        covering.push_back(layer.coverage.get());
    restoreSpans(screen, base, region, covering);
    // The layers again in order: a changed one whole, one that stays only
    // where the pixels were put back.
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (moved[i])
            blendCoverage(screen, *next[i].coverage, next[i].colour);
        else
            blendCoverageWithin(screen, *next[i].coverage, next[i].colour, region);
    }
    return changed;
}

std::vector<RowSpan> runsOf(const std::vector<const Coverage *> &coverages) {
    std::vector<RowSpan> all;
    for (const Coverage *c : coverages)
        addRuns(all, *c);
    return joined(std::move(all));
}

std::vector<RowSpan> barReach(QPointF from, QPointF to, qreal width, qreal dpr) {
    // In device pixels, with two pixels to spare for the antialiased edge.
    const QPointF p = from * dpr;
    const QPointF q = to * dpr;
    const qreal r = width * dpr / 2 + 2;
    std::vector<RowSpan> rows;
    const int top = static_cast<int>(std::floor(std::min(p.y(), q.y()) - r));
    const int bottom = static_cast<int>(std::ceil(std::max(p.y(), q.y()) + r));
    for (int y = top; y <= bottom; ++y) {
        // The part of the bar's middle line whose round end can reach the row
        // y..y+1, and the columns within r of that part.
        const qreal low = y - r;
        const qreal high = y + 1 + r;
        qreal t0 = 0;
        qreal t1 = 1;
        if (p.y() == q.y()) {
            if (p.y() < low || p.y() > high)
                continue;
        } else {
            const qreal a = (low - p.y()) / (q.y() - p.y());
            const qreal b = (high - p.y()) / (q.y() - p.y());
            t0 = std::max<qreal>(0, std::min(a, b));
            t1 = std::min<qreal>(1, std::max(a, b));
            if (t0 > t1)
                continue;
        }
        const qreal x0 = p.x() + (q.x() - p.x()) * t0;
        const qreal x1 = p.x() + (q.x() - p.x()) * t1;
        rows.push_back({y, static_cast<int>(std::floor(std::min(x0, x1) - r)),
                        static_cast<int>(std::ceil(std::max(x0, x1) + r)) + 1});
    }
    return rows;
}

void fillSpans(QImage &image, const std::vector<RowSpan> &spans, QRgb colour) {
    const int width = image.width();
    const int height = image.height();
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const RowSpan &span : spans) {
        if (span.y < 0 || span.y >= height)
            continue;
        const int from = std::max(span.from, 0);
        const int to = std::min(span.to, width);
        auto *line = reinterpret_cast<QRgb *>(bits + span.y * stride);
        if (from < to)
            std::fill(line + from, line + to, colour);
    }
}

void fillUnder(QImage &image, const Coverage &coverage, QRgb colour) {
    const int width = image.width();
    const int height = image.height();
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Coverage::Run &run : coverage.runs()) {
        if (run.y < 0 || run.y >= height)
            continue;
        const int from = std::max(run.x, 0);
        const int to = std::min(run.x + run.length, width);
        auto *line = reinterpret_cast<QRgb *>(bits + run.y * stride);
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
                                int bandHeight, const std::vector<RowSpan> &spans) {
    // The spans' bounds, as a coverage's.
    int spanLeft = INT_MAX, spanRight = INT_MIN, spanTop = INT_MAX, spanBottom = INT_MIN;
    for (const RowSpan &s : spans) {
        if (s.from < s.to) {
            spanLeft = std::min(spanLeft, s.from);
            spanRight = std::max(spanRight, s.to - 1);
            spanTop = std::min(spanTop, s.y);
            spanBottom = std::max(spanBottom, s.y);
        }
    }
    const QRect spanBounds = spanLeft > spanRight
                                 ? QRect()
                                 : QRect(QPoint(spanLeft, spanTop), QPoint(spanRight, spanBottom));
    int firstBand = 0;
    int lastBand = -1;
    const auto takeBounds = [&](const QRect &device) {
        if (device.isEmpty())
            return;
        const QRect b = logicalRect(device, dpr);
        firstBand =
            lastBand < firstBand ? b.top() / bandHeight : std::min(firstBand, b.top() / bandHeight);
        lastBand = std::max(lastBand, b.bottom() / bandHeight);
    };
    for (const Coverage *c : coverages)
        takeBounds(c->isEmpty() ? QRect() : c->bounds());
    takeBounds(spanBounds);
    if (lastBand < firstBand)
        return {};
    // The cast is for the sign: lastBand >= firstBand here, so the count fits an int.
    // NOLINTNEXTLINE(bugprone-misplaced-widening-cast)
    const auto count = static_cast<std::size_t>(lastBand - firstBand + 1);
    // Each band's rows as far as any coverage reaches, and per coverage and
    // band the stretch of columns it reaches there.
    std::vector<int> tops(count, INT_MAX);
    std::vector<int> bottoms(count, INT_MIN);
    struct Reach {
        int band;
        int left;
        int right; // logical columns, inclusive
        bool operator<(const Reach &o) const {
            return band != o.band ? band < o.band : left < o.left;
        }
    };
    std::vector<Reach> reaches;
    std::vector<int> lefts(count);
    std::vector<int> rights(count);
    const bool plain = dpr == 1.0;
    // One shape's pixels, a stretch [x, x + length) of row y at a time.
    const auto begin = [&] {
        std::fill(lefts.begin(), lefts.end(), INT_MAX);
        std::fill(rights.begin(), rights.end(), INT_MIN);
    };
    const auto take = [&](int y, int x, int length) {
        if (plain) {
            // A device row is a logical row, in one band.
            const auto i = static_cast<std::size_t>(y / bandHeight - firstBand);
            tops[i] = std::min(tops[i], y);
            bottoms[i] = std::max(bottoms[i], y);
            lefts[i] = std::min(lefts[i], x);
            rights[i] = std::max(rights[i], x + length - 1);
            return;
        }
        const int top = static_cast<int>(std::floor(y / dpr));
        const int bottom = static_cast<int>(std::ceil((y + 1) / dpr)) - 1;
        for (int band = top / bandHeight; band <= bottom / bandHeight; ++band) {
            const auto i = static_cast<std::size_t>(band - firstBand);
            tops[i] = std::min(tops[i], std::max(top, band * bandHeight));
            bottoms[i] = std::max(bottoms[i], std::min(bottom, band * bandHeight + bandHeight - 1));
            lefts[i] = std::min(lefts[i], x);
            rights[i] = std::max(rights[i], x + length - 1);
        }
    };
    const auto end = [&] {
        for (std::size_t i = 0; i < count; ++i) {
            if (lefts[i] > rights[i])
                continue;
            const int left = plain ? lefts[i] : static_cast<int>(std::floor(lefts[i] / dpr));
            const int right =
                plain ? rights[i] : static_cast<int>(std::ceil((rights[i] + 1) / dpr)) - 1;
            reaches.push_back({firstBand + static_cast<int>(i), left, right});
        }
    };
    for (const Coverage *c : coverages) {
        begin();
        for (const Coverage::Run &run : c->runs())
            take(run.y, run.x, run.length);
        end();
    }
    if (!spanBounds.isEmpty()) {
        begin();
        for (const RowSpan &span : spans) {
            if (span.from < span.to)
                take(span.y, span.from, span.to - span.from);
        }
        end();
    }
    std::sort(reaches.begin(), reaches.end());
    std::vector<QRect> rects;
    for (std::size_t k = 0; k < reaches.size();) {
        const Reach &first = reaches[k];
        const auto i = static_cast<std::size_t>(first.band - firstBand);
        int left = first.left;
        int right = first.right;
        for (++k; k < reaches.size() && reaches[k].band == first.band; ++k) {
            // Stretches that overlap or touch make one rectangle.
            if (reaches[k].left <= right + 1) {
                right = std::max(right, reaches[k].right);
            } else {
                rects.emplace_back(QPoint(left, tops[i]), QPoint(right, bottoms[i]));
                left = reaches[k].left;
                right = reaches[k].right;
            }
        }
        rects.emplace_back(QPoint(left, tops[i]), QPoint(right, bottoms[i]));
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
