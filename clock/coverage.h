// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A stretch of pixels [from, to) on row y.
struct RowSpan {
    int y;
    int from;
    int to;
    bool operator<(const RowSpan &o) const { return y != o.y ? y < o.y : from < o.from; }
};

// How much of each pixel a filled shape covers, 0 to 255, exactly as Qt's
// antialiasing rasterizer worked it out for one drawing: kept as runs of
// pixels in device coordinates, so the shape can be laid over a picture again
// and again without being rasterized again. Within a run, stretches of
// untouched and of fully covered pixels are kept as counts, so a coverage
// costs little more than its edges.
class Coverage {
public:
    // The pixels of one row from the first touched to the last, apart from
    // long untouched gaps.
    struct Run {
        int y;
        int x;
        int length;
        std::uint32_t code; // where its codes start
        // Its widest stretch of fully covered pixels.
        int solidX;
        int solidLength;
    };

    Coverage() = default;

    // What a drawing in opaque white on a black `image` covers inside `area`
    // (device pixels of the image), placed with the image's first pixel at
    // `origin`: the image may be a small part of the picture the coverage is
    // for.
    static Coverage fromDrawing(const QImage &image, const QRect &area, QPoint origin = {});
    // The same within `spans`, in row order.
    static Coverage fromDrawing(const QImage &image, const std::vector<RowSpan> &spans,
                                QPoint origin = {});

    bool isEmpty() const { return runs_.empty(); }
    // The smallest rectangle holding every touched pixel.
    QRect bounds() const { return bounds_; }
    const std::vector<Run> &runs() const { return runs_; }
    // Hands the run's pixels over in order, a stretch of one value at a time
    // for the untouched and the fully covered ones: `stretch(x, count, value)`
    // with value 0 or 255, and `pixel(x, value)` for the others.
    template <typename Stretch, typename Pixel>
    void visit(const Run &run, Stretch stretch, Pixel pixel) const {
        const std::uint8_t *c = codes_.data() + run.code;
        int x = run.x;
        const int end = run.x + run.length;
        while (x < end) {
            const std::uint8_t v = *c++;
            if (v == 0 || v == 255) {
                const int count = *c++;
                stretch(x, count, v);
                x += count;
            } else {
                pixel(x, v);
                ++x;
            }
        }
    }
    // The coverage of each pixel of `run`, into `out` (run.length values).
    void values(const Run &run, std::uint8_t *out) const;
    // Memory held, for the caches' budgets.
    std::size_t bytes() const;

private:
    std::vector<Run> runs_;
    std::vector<std::uint8_t> codes_;
    QRect bounds_;
};

// The pixel an opaque colour leaves when a fill covers `coverage` of 255 of an
// opaque pixel: the rounding blend of Qt's raster engine, per channel
// colour * c / 255 + dest * (255 - c) / 255, with the colour itself at 255.
constexpr std::uint32_t blendCovered(std::uint32_t dest, std::uint32_t colour,
                                     std::uint32_t coverage) {
    if (coverage >= 255)
        return colour;
    const auto scaled = [](std::uint32_t x, std::uint32_t a) {
        std::uint32_t t = (x & 0xff00ff) * a;
        t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
        t &= 0xff00ff;
        x = ((x >> 8) & 0xff00ff) * a;
        x = x + ((x >> 8) & 0xff00ff) + 0x800080;
        x &= 0xff00ff00;
        return x | t;
    };
    return scaled(colour, coverage) + scaled(dest, 255 - coverage);
}

// Lays an opaque `colour` over a 32-bit `image` through `coverage`, leaving
// the pixels the fill that made the coverage would have left there.
void blendCoverage(QImage &image, const Coverage &coverage, QRgb colour);

// Lays `colour` through `coverage` as blendCoverage does, but only inside
// `within` (device pixels, in row order).
void blendCoverageWithin(QImage &image, const Coverage &coverage, QRgb colour,
                         const std::vector<RowSpan> &within);

// Puts `source`'s pixels back into `image` wherever `coverage` has runs, but
// for the stretches that one of `next` is about to cover fully; both images
// are of one size and format.
void restoreUnder(QImage &image, const QImage &source, const Coverage &coverage,
                  const std::vector<const Coverage *> &next = {});

// A shape laid over a picture in one opaque colour.
struct Layer {
    std::shared_ptr<const Coverage> coverage;
    QRgb colour;
    friend bool operator==(const Layer &, const Layer &) = default;
};

// `base` with `layers` laid over it in order, into all of `screen`.
void composeAll(QImage &screen, const QImage &base, const std::vector<Layer> &layers);

// Turns `screen`, which shows `base` with `shown` laid over it in order, into
// `base` with `next` laid over it (as many layers, one for one), where `base`
// itself changed only within `baseChanged` (device pixels, in row order) since
// `screen` was composed. Only the pixels a changed layer covered, those it now
// covers beneath a layer that stays above it, and those of `baseChanged` are
// put back to `base`, but for those a next layer covers fully; then the
// changed layers are laid over whole and the layers that stay only where
// pixels were put back. Returns the changed layers' old and new coverages,
// whose pixels, with `baseChanged`, hold all that changed.
std::vector<const Coverage *> recompose(QImage &screen, const QImage &base,
                                        const std::vector<Layer> &shown,
                                        const std::vector<Layer> &next,
                                        const std::vector<RowSpan> &baseChanged = {});

// The pixels `coverages` have runs on (device pixels), in row order, joined
// where they overlap or touch.
std::vector<RowSpan> runsOf(const std::vector<const Coverage *> &coverages);

// The stretch of each device row that a round-ended bar of `width` from `from`
// to `to` (logical pixels) can touch on a picture of `dpr`, antialiased edge
// included: all that a stroke of it needs made black and read back.
std::vector<RowSpan> barReach(QPointF from, QPointF to, qreal width, qreal dpr);

// Fills `spans` of a 32-bit `image` with an opaque colour.
void fillSpans(QImage &image, const std::vector<RowSpan> &spans, QRgb colour);

// Fills `image` with an opaque colour wherever `coverage` has runs.
void fillUnder(QImage &image, const Coverage &coverage, QRgb colour);

// Copies `area` (device pixels) of `source` into `image`, of one size and format.
void copyPixels(QImage &image, const QImage &source, const QRect &area);

// Fills `area` (device pixels) of a 32-bit `image` with an opaque colour.
void fillPixels(QImage &image, const QRect &area, QRgb colour);

// Logical rectangles that together hold every pixel of `coverages` on a
// screen of `dpr`: rows cut into bands of `bandHeight` logical pixels from
// the top, each band holding a rectangle per stretch the coverages reach, so
// that slanted hands are repainted along themselves rather than over their
// whole box. Sorted by band and from left to right, none overlapping or
// touching another side by side, all of one band equally high, as
// QRegion::setRects takes them. `spans` (device pixels) count as one more
// coverage.
std::vector<QRect> repaintBands(const std::vector<const Coverage *> &coverages, qreal dpr,
                                int bandHeight, const std::vector<RowSpan> &spans = {});

// The rectangle of logical pixels that holds `device` on a screen of `dpr`.
QRect logicalRect(const QRect &device, qreal dpr);

// The rectangle of device pixels that a logical rectangle covers.
QRect deviceRect(const QRect &logical, qreal dpr);
