#pragma once

#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <vector>

// How much of each pixel a filled shape covers, 0 to 255, exactly as Qt's
// antialiasing rasterizer worked it out for one drawing: kept as runs of
// pixels in device coordinates, so the shape can be laid over a picture again
// and again without being rasterized again.
class Coverage {
public:
    // A run of pixels on one row; zero coverage only between the touched ends.
    struct Run {
        int y;
        int x;
        int length;
        std::size_t offset; // of its first value
    };

    Coverage() = default;

    // What a drawing in opaque white on a black `image` covers inside `area`
    // (device pixels). A gap of several untouched pixels splits a row's run.
    static Coverage fromDrawing(const QImage &image, const QRect &area);

    bool isEmpty() const { return runs_.empty(); }
    // The smallest rectangle holding every touched pixel.
    QRect bounds() const { return bounds_; }
    const std::vector<Run> &runs() const { return runs_; }
    const std::uint8_t *values(const Run &run) const { return values_.data() + run.offset; }
    // Memory held, for the caches' budgets.
    std::size_t bytes() const;

private:
    std::vector<Run> runs_;
    std::vector<std::uint8_t> values_;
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

// Puts `source`'s pixels back into `image` wherever `coverage` has runs; both
// images are of one size and format.
void restoreUnder(QImage &image, const QImage &source, const Coverage &coverage);

// Copies `area` (device pixels) of `source` into `image`, of one size and format.
void copyPixels(QImage &image, const QImage &source, const QRect &area);

// Fills `area` (device pixels) of a 32-bit `image` with an opaque colour.
void fillPixels(QImage &image, const QRect &area, QRgb colour);

// Rectangles that together hold every pixel of `coverage`: its rows cut into
// bands of `bandHeight`, each band only as wide as its runs reach, so a
// slanted shape is repainted along itself rather than over its whole box.
std::vector<QRect> coveringBands(const Coverage &coverage, int bandHeight);

// The rectangle of logical pixels that holds `device` on a screen of `dpr`.
QRect logicalRect(const QRect &device, qreal dpr);

// The rectangle of device pixels that a logical rectangle covers.
QRect deviceRect(const QRect &logical, qreal dpr);
