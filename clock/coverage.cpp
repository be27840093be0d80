#include "clock/coverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Untouched pixels in a row beyond which a run is split: shorter gaps cost
// less kept as zeros than as another run.
constexpr int kSplitGap = 8;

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
            int gap = 0;
            while (x <= a.right() && gap < kSplitGap) {
                if (qBlue(line[x]) != 0) {
                    last = x;
                    gap = 0;
                } else {
                    ++gap;
                }
                ++x;
            }
            x = last + 1;
            const Run run{y, start, last - start + 1, c.values_.size()};
            for (int i = start; i <= last; ++i)
                c.values_.push_back(static_cast<std::uint8_t>(qBlue(line[i])));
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
    c.values_.shrink_to_fit();
    return c;
}

std::size_t Coverage::bytes() const {
    return sizeof(Coverage) + runs_.capacity() * sizeof(Run) + values_.capacity();
}

void blendCoverage(QImage &image, const Coverage &coverage, QRgb colour) {
    const QRect inside = image.rect();
    for (const Coverage::Run &run : coverage.runs()) {
        if (run.y < 0 || run.y >= image.height())
            continue;
        const int from = std::max(run.x, inside.left());
        const int to = std::min(run.x + run.length, inside.right() + 1);
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(run.y));
        const std::uint8_t *values = coverage.values(run) - run.x;
        for (int x = from; x < to; ++x) {
            const std::uint32_t c = values[x];
            if (c == 255)
                line[x] = colour;
            else if (c != 0)
                line[x] = blendCovered(line[x], colour, c);
        }
    }
}

void restoreUnder(QImage &image, const QImage &source, const Coverage &coverage) {
    for (const Coverage::Run &run : coverage.runs()) {
        if (run.y < 0 || run.y >= image.height())
            continue;
        const int from = std::max(run.x, 0);
        const int to = std::min(run.x + run.length, image.width());
        if (to <= from)
            continue;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(run.y));
        const auto *back = reinterpret_cast<const QRgb *>(source.constScanLine(run.y));
        std::memcpy(line + from, back + from, static_cast<std::size_t>(to - from) * sizeof(QRgb));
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

std::vector<QRect> coveringBands(const Coverage &coverage, int bandHeight) {
    std::vector<QRect> bands;
    if (coverage.isEmpty() || bandHeight <= 0)
        return bands;
    const QRect b = coverage.bounds();
    const int count = (b.height() + bandHeight - 1) / bandHeight;
    std::vector<QRect> reach(static_cast<std::size_t>(count));
    for (const Coverage::Run &run : coverage.runs()) {
        const auto band = static_cast<std::size_t>((run.y - b.top()) / bandHeight);
        reach[band] |= QRect(run.x, run.y, run.length, 1);
    }
    for (const QRect &r : reach) {
        if (!r.isEmpty())
            bands.push_back(r);
    }
    return bands;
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
