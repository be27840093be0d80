// SPDX-License-Identifier: GPL-3.0-or-later
#include "elapsed/elapsed_sector.h"

#include "clock/geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

// Every x86-64 processor has SSE2; GCC and Clang say so by __SSE2__, MSVC
// only by the target.
#if defined(__SSE2__) || defined(_M_X64)
#define QELVO_SSE2 1
#include <emmintrin.h>
#endif

ElapsedSector elapsedSector(std::int32_t startFun, std::int32_t elapsedMinutes) {
    // Worked in 64 bits: the count's magnitude fits even at its lowest value.
    const std::int64_t minutes = elapsedMinutes;
    const std::int32_t part = static_cast<std::int32_t>(std::llabs(minutes) % 60);
    if (part == 0)
        return {};
    return {minuteHandAngle(startFun), (minutes > 0 ? part : -part) * 6};
}

std::int32_t elapsedWholeHours(std::int32_t elapsedMinutes) {
    return static_cast<std::int32_t>(std::llabs(static_cast<std::int64_t>(elapsedMinutes)) / 60);
}

QString elapsedHoursText(std::int32_t elapsedMinutes) {
    const std::int32_t hours = elapsedWholeHours(elapsedMinutes);
    return hours == 0 ? QString() : QString::number(hours) + QStringLiteral("時間");
}

TColor sectorColour(bool forward) {
    // Both pale enough that black ticks, the coloured numerals and the hands
    // stand out on them, and apart in hue along yellow-blue, which children
    // with the common red-green colour blindness still tell apart: a warm
    // apricot for time gone on, a cool sky blue for time gone back.
    return forward ? rgbColor(255, 226, 160) : rgbColor(196, 228, 255);
}

namespace {

// The disc the shade lies on, in device pixels: the disc's own box as the
// canvas inscribes an ellipse in it.
struct Disc {
    double cx;
    double cy;
    double radius;
};

Disc shadedDisc(std::int32_t size, qreal dpr) {
    const DialMeasures m = dialMeasures(size);
    const double centre = (m.discFrom + m.discTo) / 2.0;
    return {centre * dpr, centre * dpr, (m.discTo - m.discFrom - 1) / 2.0 * dpr};
}

// Clock angle in degrees, clockwise from 12 o'clock, to radians.
double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// A sector as the pixels see it: the two edges by their normals pointing into
// it, and whether it is more than half the disc (the two half planes joined
// rather than met).
struct Shape {
    Disc disc;
    double firstX, firstY; // the edge the sector starts from, going clockwise
    double lastX, lastY;   // the edge it ends at
    // 1 / firstX and 1 / lastX, or 0 for an edge along the rows.
    double firstInverse, lastInverse;
    bool wide;
    QRgb colour;
    // The square of the radius within which the rim covers every pixel fully.
    double innerSquared;
};

Shape shapeOf(std::int32_t size, qreal dpr, const ElapsedSector &sector) {
    const Disc disc = shadedDisc(size, dpr);
    const double inner = std::max(0.0, disc.radius - 1);
    // Clockwise from the earlier edge to the later one, whichever way the
    // hands went.
    const int first = sector.sweep > 0 ? sector.from : sector.from + sector.sweep;
    const int last = first + std::abs(sector.sweep);
    const double firstX = std::cos(radians(first));
    const double lastX = -std::cos(radians(last));
    const auto inverse = [](double n) { return std::abs(n) < 1e-9 ? 0.0 : 1 / n; };
    return {disc,
            firstX,
            std::sin(radians(first)),
            lastX,
            -std::sin(radians(last)),
            inverse(firstX),
            inverse(lastX),
            std::abs(sector.sweep) > 180,
            toQColor(sectorColour(sector.sweep > 0)).rgb(),
            inner * inner};
}

// `v`, from 0 to 255, rounded to the nearest whole number, halves up, as
// std::lround rounds it: the fraction of a double is exact.
int rounded(double v) {
    const int whole = static_cast<int>(v);
    return whole + (v - whole >= 0.5 ? 1 : 0);
}

// How much of the device pixel (x, y) the sector covers, 0 to 255: its
// centre's distance inside the sector's nearest edge, ramped over one pixel.
int coverageAt(const Shape &s, int x, int y) {
    const double vx = x + 0.5 - s.disc.cx;
    const double vy = y + 0.5 - s.disc.cy;
    const double a = vx * s.firstX + vy * s.firstY;
    const double b = vx * s.lastX + vy * s.lastY;
    const double inside = s.wide ? std::max(a, b) : std::min(a, b);
    if (inside <= -0.5)
        return 0;
    // Well inside the rim only the edges count; the root is taken near it.
    const double d2 = vx * vx + vy * vy;
    if (d2 <= s.innerSquared)
        return inside >= 0.5 ? 255 : rounded((inside + 0.5) * 255);
    const double within = s.disc.radius - std::sqrt(d2);
    const double c = std::min(inside, within) + 0.5;
    if (c <= 0)
        return 0;
    if (c >= 1)
        return 255;
    return rounded(c * 255);
}

// Each channel of `dest` times that of `colour`, over 255, rounded.
QRgb multiplied(QRgb dest, QRgb colour) {
    const auto times = [](int d, int c) {
        const int t = d * c;
        return (t + (t >> 8) + 0x80) >> 8;
    };
    return qRgb(times(qRed(dest), qRed(colour)), times(qGreen(dest), qGreen(colour)),
                times(qBlue(dest), qBlue(colour)));
}

// Pixels [from, to) of `back` multiplied by `colour` into `line`, as
// `multiplied` does each: the wholly shaded middle of a row, most of a
// shade's pixels. Four at a time where the processor has SSE2, each channel
// in a 16-bit lane: d * c stays below 65536 and so does the rounding sum, so
// every lane gives just what `multiplied` gives.
void multiplyRow(QRgb *line, const QRgb *back, int from, int to, QRgb colour) {
    int x = from;
#ifdef QELVO_SSE2
    const auto r = static_cast<short>(qRed(colour));
    const auto g = static_cast<short>(qGreen(colour));
    const auto b = static_cast<short>(qBlue(colour));
    const __m128i factors = _mm_set_epi16(0, r, g, b, 0, r, g, b);
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const auto times = [&](__m128i channels) {
        const __m128i t = _mm_mullo_epi16(channels, factors);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    };
    for (; x + 4 <= to; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i *>(back + x));
        const __m128i low = times(_mm_unpacklo_epi8(p, zero));
        const __m128i high = times(_mm_unpackhi_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(line + x),
                         _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    for (; x < to; ++x)
        line[x] = multiplied(back[x], colour);
}

// Columns [from, to) of a row; empty when from >= to.
struct Columns {
    int from;
    int to;
};

// The smallest whole number at least `v`, and the largest at most `v`, for
// |v| well within an int: the library's rounding is a call where the processor
// has no instruction for it.
int ceiling(double v) {
    const int i = static_cast<int>(v);
    return i < v ? i + 1 : i;
}

int flooring(double v) {
    const int i = static_cast<int>(v);
    return i > v ? i - 1 : i;
}

// The columns of row y where an edge's side is inside the sector by at least
// half a pixel, where the ramp gives the whole share. `inverse` is 1 / nx, or
// 0 for an edge along the row.
Columns insideEdge(double nx, double ny, double inverse, double cx, double vy) {
    const double rest = 0.5 - vy * ny;
    if (inverse == 0)
        return rest <= 0 ? Columns{INT_MIN, INT_MAX} : Columns{0, 0};
    const double edge = std::clamp(rest * inverse + cx - 0.5, -1e9, 1e9);
    if (nx > 0)
        return {ceiling(edge), INT_MAX};
    return {INT_MIN, flooring(edge) + 1};
}

Columns meet(Columns a, Columns b) {
    return {std::max(a.from, b.from), std::min(a.to, b.to)};
}

// Row y's pixels [x0, x1) of `from` shaded into `to`; `shaded`, when there,
// is the row of `from` wholly shaded, multiplied already.
void shadeRow(QRgb *to, const QRgb *from, const QRgb *shaded, int y, int x0, int x1,
              const Shape &s) {
    // The columns every pixel of which the sector covers wholly are only
    // multiplied, or copied from the shaded row; the rest have their share
    // worked out one by one.
    const double vy = y + 0.5 - s.disc.cy;
    Columns whole[2] = {{0, 0}, {0, 0}};
    const double h2 = s.innerSquared - 1 - vy * vy;
    if (h2 > 0) {
        const double h = std::sqrt(h2);
        const Columns disc{ceiling(s.disc.cx - 0.5 - h), flooring(s.disc.cx - 0.5 + h) + 1};
        const Columns a = insideEdge(s.firstX, s.firstY, s.firstInverse, s.disc.cx, vy);
        const Columns b = insideEdge(s.lastX, s.lastY, s.lastInverse, s.disc.cx, vy);
        if (!s.wide) {
            whole[0] = meet(disc, meet(a, b));
        } else {
            whole[0] = meet(disc, a);
            whole[1] = meet(disc, b);
        }
    }
    for (Columns &w : whole)
        w = meet(w, {x0, x1});
    const auto shareByShare = [&](int from_, int to_) {
        for (int x = from_; x < to_; ++x) {
            const int c = coverageAt(s, x, y);
            const QRgb d = from[x];
            if (c == 0)
                to[x] = d;
            else
                to[x] = blendCovered(d, shaded != nullptr ? shaded[x] : multiplied(d, s.colour),
                                     static_cast<std::uint32_t>(c));
        }
    };
    const auto wholly = [&](int from_, int to_) {
        if (shaded != nullptr)
            std::memcpy(to + from_, shaded + from_,
                        static_cast<std::size_t>(to_ - from_) * sizeof(QRgb));
        else
            multiplyRow(to, from, from_, to_, s.colour);
    };
    // The whole stretches in order, the second apart from the first.
    if (whole[1].from < whole[1].to && whole[0].from < whole[0].to && whole[1].from < whole[0].from)
        std::swap(whole[0], whole[1]);
    if (whole[0].from < whole[0].to && whole[1].from < whole[1].to &&
        whole[1].from <= whole[0].to) {
        whole[0].to = std::max(whole[0].to, whole[1].to);
        whole[1] = {0, 0};
    }
    int x = x0;
    for (const Columns &w : whole) {
        if (w.from >= w.to)
            continue;
        shareByShare(x, w.from);
        wholly(w.from, w.to);
        x = w.to;
    }
    shareByShare(x, x1);
}

// The rows of the whole disc, and two pixels beyond its edge, which the
// shade's edge can still touch.
std::vector<RowSpan> discReach(const Disc &d) {
    std::vector<RowSpan> rows;
    const double r = d.radius + 3;
    const int top = static_cast<int>(std::floor(d.cy - r));
    const int bottom = static_cast<int>(std::ceil(d.cy + r));
    for (int y = top; y <= bottom; ++y) {
        const double dy = std::max(0.0, std::abs(y + 0.5 - d.cy) - 0.5);
        if (dy > r)
            continue;
        const double half = std::sqrt(r * r - dy * dy);
        rows.push_back({y, static_cast<int>(std::floor(d.cx - half)),
                        static_cast<int>(std::ceil(d.cx + half)) + 1});
    }
    return rows;
}

// The rows of the part of the disc between the clock angles `first` and
// `last` (clockwise, at most half the disc) that a change of the shade there
// can touch: the pixels whose centres lie inside both edges, or outside one
// by less than the half pixel of the edge's ramp (and a twentieth to spare),
// and inside the rim by the same; and about the centre, within
// `centreRadius`, where both edges' lines pass close to pixels on the far
// side. Worked out row by row from the edges' lines and the circle.
std::vector<RowSpan> wedgeReach(const Disc &d, int first, int last, double centreRadius) {
    constexpr double kMargin = 0.55;
    const double reach = d.radius + kMargin;
    // Clock angles from 0 up, so that 12 and 6 o'clock are found below.
    while (first < 0) {
        first += 360;
        last += 360;
    }
    while (first >= 360) {
        first -= 360;
        last -= 360;
    }
    const double firstX = std::cos(radians(first));
    const double firstY = std::sin(radians(first));
    const double lastX = -std::cos(radians(last));
    const double lastY = -std::sin(radians(last));
    // The rows from the highest to the lowest point of the wedge: the ends of
    // its edges, the top or bottom of the circle when the wedge holds 12 or 6
    // o'clock, the centre's small disc, and the point behind the centre where
    // the edges' lines moved out by the margin meet.
    double top = d.cy - centreRadius;
    double bottom = d.cy + centreRadius;
    const auto take = [&](double y) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    take(d.cy - reach * std::cos(radians(first)));
    take(d.cy - reach * std::cos(radians(last)));
    if (last >= 360)
        take(d.cy - reach);
    if ((first <= 180 && last >= 180) || last >= 540)
        take(d.cy + reach);
    const double half = radians(last - first) / 2;
    const double behind = kMargin / std::max(std::sin(half), 1e-3);
    take(d.cy + behind * std::cos(radians(first) + half));
    const int fromRow = static_cast<int>(std::floor(top - kMargin)) - 1;
    const int toRow = static_cast<int>(std::ceil(bottom + kMargin)) + 1;
    // The centres' offsets vx from the disc's centre that lie on the inner
    // side of an edge's line moved out by the margin, on a row at vy;
    // `inverse` is 1 / nx, or 0 for an edge along the rows.
    const auto side = [](double nx, double ny, double inverse, double vy, double &low,
                         double &high) {
        const double rest = -kMargin - ny * vy;
        if (inverse == 0) {
            if (rest > 0)
                low = high + 1;
            return;
        }
        const double edge = rest * inverse;
        if (nx > 0)
            low = std::max(low, edge);
        else
            high = std::min(high, edge);
    };
    const auto inverse = [](double n) { return std::abs(n) < 1e-12 ? 0.0 : 1 / n; };
    const double firstInverse = inverse(firstX);
    const double lastInverse = inverse(lastX);
    const double centreSquared = centreRadius * centreRadius;
    std::vector<RowSpan> rows;
    rows.reserve(static_cast<std::size_t>(std::max(0, toRow - fromRow + 1)));
    for (int y = fromRow; y <= toRow; ++y) {
        const double vy = y + 0.5 - d.cy;
        const double h2 = reach * reach - vy * vy;
        if (h2 < 0)
            continue;
        const double h = std::sqrt(h2);
        double low = -h;
        double high = h;
        side(firstX, firstY, firstInverse, vy, low, high);
        side(lastX, lastY, lastInverse, vy, low, high);
        const double c2 = centreSquared - vy * vy;
        if (c2 > 0) {
            const double c = std::sqrt(c2);
            if (low > high) {
                low = -c;
                high = c;
            } else {
                low = std::min(low, -c);
                high = std::max(high, c);
            }
        }
        if (low > high)
            continue;
        // The pixels whose centres, x + 0.5, lie within.
        const int from = ceiling(d.cx - 0.5 + low);
        const int to = flooring(d.cx - 0.5 + high) + 1;
        if (from < to)
            rows.push_back({y, from, to});
    }
    return rows;
}

// How far about the centre a sector of `sweep` degrees shades pixels outside
// its edges, or leaves pixels inside them unshaded, in device pixels: the
// lines of its edges moved out (in) by the ramp's half pixel meet behind the
// centre, half a pixel over the sine of half the angle between them (of a
// narrow sector, or of the narrow gap a wide one leaves), with two pixels to
// spare.
double centreSpill(const ElapsedSector &sector) {
    if (sector.isEmpty())
        return 2;
    const int angle = std::abs(sector.sweep);
    const int narrower = std::min(angle, 360 - angle);
    return 0.5 / std::sin(radians(narrower) / 2) + 2;
}

} // namespace

void paintElapsedSector(QImage &dial, std::int32_t size, const ElapsedSector &sector) {
    if (sector.isEmpty())
        return;
    shadeSpans(dial, dial, size, sector,
               sectorChangeReach(size, dial.devicePixelRatio(), {}, sector));
}

std::vector<RowSpan> sectorChangeReach(std::int32_t size, qreal dpr, const ElapsedSector &was,
                                       const ElapsedSector &now) {
    if (was == now)
        return {};
    const Disc d = shadedDisc(size, dpr);
    if (!was.isEmpty() && !now.isEmpty() && was.from != now.from)
        return discReach(d);
    // Both share the edge they start from. Gone the same way, only the other
    // edge moved: what lies between its old and new places changed. Else the
    // two sectors lie either side of that edge and both changed whole.
    const int from = was.isEmpty() ? now.from : was.from;
    int first = 0;
    int last = 0;
    if (!was.isEmpty() && !now.isEmpty() && (was.sweep > 0) == (now.sweep > 0)) {
        first = from + std::min(was.sweep, now.sweep);
        last = from + std::max(was.sweep, now.sweep);
    } else {
        first = from + std::min({was.sweep, now.sweep, 0});
        last = from + std::max({was.sweep, now.sweep, 0});
    }
    if (last - first > 180)
        return discReach(d);
    return wedgeReach(d, first, last, std::max(centreSpill(was), centreSpill(now)));
}

QImage wholeFaceShaded(const QImage &face, bool forward) {
    QImage shaded(face.size(), QImage::Format_RGB32);
    shaded.setDevicePixelRatio(face.devicePixelRatio());
    const QRgb colour = toQColor(sectorColour(forward)).rgb();
    for (int y = 0; y < face.height(); ++y)
        multiplyRow(reinterpret_cast<QRgb *>(shaded.scanLine(y)),
                    reinterpret_cast<const QRgb *>(face.constScanLine(y)), 0, face.width(), colour);
    return shaded;
}

void shadeSpans(QImage &dial, const QImage &face, std::int32_t size, const ElapsedSector &sector,
                const std::vector<RowSpan> &spans, const QImage *shadedFace) {
    const Shape s = shapeOf(size, dial.devicePixelRatio(), sector);
    const bool shaded = !sector.isEmpty();
    uchar *bits = dial.bits();
    const uchar *faceBits = face.constBits();
    const uchar *shadedBits = shaded && shadedFace != nullptr && !shadedFace->isNull()
                                  ? shadedFace->constBits()
                                  : nullptr;
    const qsizetype stride = dial.bytesPerLine();
    const int width = dial.width();
    const int height = dial.height();
    // The rows lie far apart and the face is read nowhere else, so it is
    // seldom in the cache: all of a row's pixels, the face's and the dial's,
    // are asked for a few rows ahead, and arrive while the rows before are
    // shaded.
    constexpr std::size_t kAhead = 4;
    constexpr int kLine = 64;
    const auto prefetch = [&](std::size_t i) {
        if (i >= spans.size() || spans[i].y < 0 || spans[i].y >= height)
            return;
        const qsizetype row = spans[i].y * stride;
        const int first = std::max(spans[i].from, 0) * 4;
        const int end = std::min(spans[i].to, width) * 4;
        // The middle of the row is read from the shaded face when there is
        // one; only its ends, from the face.
        const uchar *source = shadedBits != nullptr ? shadedBits : faceBits;
        for (int at = first; at < end; at += kLine) {
            __builtin_prefetch(source + row + at);
            __builtin_prefetch(bits + row + at, 1);
        }
        if (first < end) {
            // The last line, should the steps have passed over it.
            __builtin_prefetch(source + row + end - 1);
            __builtin_prefetch(bits + row + end - 1, 1);
        }
    };
    for (std::size_t i = 0; i < kAhead; ++i)
        prefetch(i);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const RowSpan &span = spans[i];
        prefetch(i + kAhead);
        if (span.y < 0 || span.y >= height)
            continue;
        const int from = std::max(span.from, 0);
        const int to = std::min(span.to, width);
        if (from >= to)
            continue;
        auto *line = reinterpret_cast<QRgb *>(bits + span.y * stride);
        const auto *back = reinterpret_cast<const QRgb *>(faceBits + span.y * stride);
        if (shaded)
            shadeRow(line, back,
                     shadedBits != nullptr
                         ? reinterpret_cast<const QRgb *>(shadedBits + span.y * stride)
                         : nullptr,
                     span.y, from, to, s);
        else if (line != back)
            std::copy(back + from, back + to, line + from);
    }
}
