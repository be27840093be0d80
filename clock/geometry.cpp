// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/geometry.h"

#include <cmath>

namespace {

// Nearest integer with ties to even, in extended precision.
std::int32_t roundHalfEven(long double v) {
    const long double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    return static_cast<std::int32_t>(r);
}

constexpr long double kPi = 3.1415926535897932385L;
constexpr long double kDegreesPerRadian = 57.295779513082320877L;

// Whether `v` lies so near a half that double and extended precision could
// round it apart. They differ by far less than a millionth at any radius a
// screen holds.
bool nearHalf(double v) {
    return std::abs(v - std::floor(v) - 0.5) < 1e-6;
}

} // namespace

TPoint PolarPoint(TPoint centre, std::int32_t radius, std::int32_t angle) {
    // Extended precision is slow and settles only the offsets near a half
    // pixel; elsewhere double precision rounds them alike.
    const double t = static_cast<double>(angle) * (static_cast<double>(kPi) / 180.0);
    const double x = std::sin(t) * radius;
    const double y = std::cos(t) * radius;
    if (!nearHalf(x) && !nearHalf(y))
        return TPoint{centre.x + static_cast<std::int32_t>(std::nearbyint(x)),
                      centre.y - static_cast<std::int32_t>(std::nearbyint(y))};
    const long double e = static_cast<long double>(angle) * kPi / 180.0L;
    return TPoint{centre.x + roundHalfEven(std::sin(e) * radius),
                  centre.y - roundHalfEven(std::cos(e) * radius)};
}

std::int32_t PointerAngle(TPoint centre, std::int32_t x, std::int32_t y) {
    if (y == centre.y)
        return x < centre.x ? 270 : 90;
    const long double dx = static_cast<long double>(x) - centre.x;
    const long double dy = static_cast<long double>(centre.y) - y;
    const std::int32_t a = roundHalfEven(std::atan(dx / dy) * kDegreesPerRadian);
    if (y < centre.y)
        return x >= centre.x ? a : a + 360;
    return a + 180;
}

HandLine hourHandLine(std::int32_t size, std::int32_t ji, std::int32_t fun) {
    const DialMeasures m = dialMeasures(size);
    const TPoint centre{m.centre, m.centre};
    const std::int32_t a = hourHandAngle(ji, fun);
    return {PolarPoint(centre, m.hourTail, a + 180), PolarPoint(centre, m.hourTip, a), m.hourWidth};
}

HandLine minuteHandLine(std::int32_t size, std::int32_t fun) {
    const DialMeasures m = dialMeasures(size);
    const TPoint centre{m.centre, m.centre};
    const std::int32_t a = minuteHandAngle(fun);
    return {PolarPoint(centre, m.minuteTail, a + 180), PolarPoint(centre, m.minuteTip, a),
            m.minuteWidth};
}
