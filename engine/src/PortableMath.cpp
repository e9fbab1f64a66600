#include "engine/PortableMath.h"

#include <cmath>

namespace engine {
namespace {

// Worked in double with only +, -, *, / and sqrt, which IEEE 754 rounds alike everywhere (the
// build turns fusing off), and rounded to float once at the end.
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kPi = 3.14159265358979323846;

// atan(t) for 0 <= t <= 1.
double atanOfUnit(double t) {
    // Two half-angle steps, atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))), bring t under
    // tan(pi/16) < 0.2, where the series' terms shrink by t^2 < 0.04 each.
    for (int i = 0; i < 2; ++i)
        t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double t2 = t * t;
    double sum = 0;
    for (int k = 12; k >= 0; --k) {
        const double term = 1.0 / (2 * k + 1);
        sum = (k % 2 == 0 ? term : -term) + t2 * sum;
    }
    return 4.0 * (t * sum);
}

// atan(t) for t >= 0, NaN aside.
double atanOfPositive(double t) {
    return t <= 1.0 ? atanOfUnit(t) : kHalfPi - atanOfUnit(1.0 / t);
}

}  // namespace

float portableAtan(float x) {
    if (std::isnan(x))
        return x;
    if (std::isinf(x))
        return static_cast<float>(std::copysign(kHalfPi, x));
    const double a = atanOfPositive(std::fabs(static_cast<double>(x)));
    // Keeps -0 and the sign of the tiny.
    return x == 0 ? x : static_cast<float>(std::copysign(a, x));
}

float portableAtan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const double ay = std::fabs(static_cast<double>(y));
    const double ax = std::fabs(static_cast<double>(x));
    double a;
    if (std::isinf(ax) && std::isinf(ay))
        a = kPi / 4;
    else if (ay == 0 || std::isinf(ax))
        a = 0;
    else if (ax == 0 || std::isinf(ay))
        a = kHalfPi;
    else if (ay <= ax)
        a = atanOfUnit(ay / ax);
    else
        a = kHalfPi - atanOfUnit(ax / ay);
    // The left half plane, -0 counting as left.
    if (std::signbit(x))
        a = kPi - a;
    return static_cast<float>(std::copysign(a, static_cast<double>(y)));
}

}  // namespace engine
