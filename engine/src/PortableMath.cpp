// The arc tangents are worked out in double precision from a table of eighths and a short
// series, using nothing but IEEE 754 adds, multiplies and divides, then rounded to float once.
// With fused multiply-adds turned off (the build does), every processor and compiler gets the
// same bits, and the float is the nearest one to the true angle but in the rarest of cases.

#include "engine/PortableMath.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;

// atan(k / 8) for k = 0..8.
constexpr double kAtanEighths[] = {0.0,
                                   0.12435499454676144,
                                   0.24497866312686414,
                                   0.35877067027057225,
                                   0.4636476090008061,
                                   0.5585993153435624,
                                   0.6435011087932844,
                                   0.7188299996216245,
                                   0.7853981633974483};

/// atan(t) for t in [0, 1]: from the nearest eighth c, atan(t) = atan(c) + atan(u) with
/// u = (t - c) / (1 + t c), |u| <= 1/16, where nine terms of the series leave an error far
/// below a double's last place.
double atanOfUnit(double t) {
    const int k = static_cast<int>(t * 8 + 0.5);
    const double c = k / 8.0;
    const double u = (t - c) / (1 + t * c);
    const double u2 = u * u;
    double series = 0;
    for (int n = 8; n >= 0; --n)
        series = series * u2 + (n % 2 ? -1.0 : 1.0) / (2 * n + 1);
    return kAtanEighths[k] + u * series;
}

/// The angle of (x, y) for finite x, y > 0, in (0, pi/2).
double angleOfPositive(double y, double x) {
    return y <= x ? atanOfUnit(y / x) : kHalfPi - atanOfUnit(x / y);
}

}  // namespace

float portableAtan(float x) {
    if (std::isnan(x))
        return x + x;
    if (x == 0)
        return x;  // keeps the sign of zero
    const double size = std::fabs(static_cast<double>(x));
    const double angle = std::isinf(x) ? kHalfPi : angleOfPositive(size, 1.0);
    return static_cast<float>(std::signbit(x) ? -angle : angle);
}

float portableAtan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const bool left = std::signbit(x);
    double angle;
    if (y == 0) {
        angle = left ? kPi : 0;
    } else if (std::isinf(x) && std::isinf(y)) {
        angle = left ? 3 * kQuarterPi : kQuarterPi;
    } else if (std::isinf(x)) {
        angle = left ? kPi : 0;
    } else if (x == 0 || std::isinf(y)) {
        angle = kHalfPi;
    } else {
        // Floats' quotients never overflow or vanish in a double.
        angle =
            angleOfPositive(std::fabs(static_cast<double>(y)), std::fabs(static_cast<double>(x)));
        if (left)
            angle = kPi - angle;
    }
    return static_cast<float>(std::signbit(y) ? -angle : angle);
}

}  // namespace engine
