// The arc tangents are the classic fdlibm ones (argument reduction and coefficients), in float
// arithmetic only: they give the bits the x86-64 C library gives, so the desktop's runs stay
// what they were, and the same bits wherever floats are IEEE 754 and no multiply-add is fused
// (the build turns fusing off). fdlibm's notice, as it asks:
//
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
// Developed at SunPro, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this software is freely granted, provided
// that this notice is preserved.

#include "engine/PortableMath.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// atan(0.5), atan(1), atan(1.5) and atan(inf), each as a high part and what it leaves out.
constexpr float kAtanHigh[] = {4.6364760399e-01f, 7.8539812565e-01f, 9.8279368877e-01f,
                               1.5707962513e+00f};
constexpr float kAtanLow[] = {5.0121582440e-09f, 3.7748947079e-08f, 3.4473217170e-08f,
                              7.5497894159e-08f};
constexpr float kSeries[] = {3.3333334327e-01f,  -2.0000000298e-01f, 1.4285714924e-01f,
                             -1.1111110449e-01f, 9.0908870101e-02f,  -7.6918758452e-02f,
                             6.6610731184e-02f,  -5.8335702866e-02f, 4.9768779427e-02f,
                             -3.6531571299e-02f, 1.6285819933e-02f};
constexpr float kQuarterPi = 7.8539818525e-01f;
constexpr float kHalfPi = 1.5707963705e+00f;
constexpr float kPi = 3.1415927410e+00f;
constexpr float kPiLow = -8.7422776573e-08f;

int32_t bitsOf(float x) {
    return std::bit_cast<int32_t>(x);
}

}  // namespace

float portableAtan(float x) {
    const int32_t signedBits = bitsOf(x);
    const int32_t bits = signedBits & 0x7fffffff;
    if (bits >= 0x4c000000) {  // |x| >= 2^25, or NaN
        if (bits > 0x7f800000)
            return x + x;
        return signedBits > 0 ? kAtanHigh[3] + kAtanLow[3] : -kAtanHigh[3] - kAtanLow[3];
    }
    // Into [-7/16, 7/16] around one of 0, 0.5, 1, 1.5 or infinity.
    int around = -1;
    if (bits < 0x3ee00000) {  // |x| < 7/16
        if (bits < 0x31000000)
            return x;
    } else {
        x = std::fabs(x);
        if (bits < 0x3f300000) {  // < 11/16
            around = 0;
            x = (2.0f * x - 1.0f) / (2.0f + x);
        } else if (bits < 0x3f980000) {  // < 19/16
            around = 1;
            x = (x - 1.0f) / (x + 1.0f);
        } else if (bits < 0x401c0000) {  // < 39/16
            around = 2;
            x = (x - 1.5f) / (1.0f + 1.5f * x);
        } else {
            around = 3;
            x = -1.0f / x;
        }
    }
    const float z = x * x;
    const float w = z * z;
    const float* a = kSeries;
    const float odd = z * (a[0] + w * (a[2] + w * (a[4] + w * (a[6] + w * (a[8] + w * a[10])))));
    const float even = w * (a[1] + w * (a[3] + w * (a[5] + w * (a[7] + w * a[9]))));
    if (around < 0)
        return x - x * (odd + even);
    const float angle = kAtanHigh[around] - ((x * (odd + even) - kAtanLow[around]) - x);
    return signedBits < 0 ? -angle : angle;
}

float portableAtan2(float y, float x) {
    const int32_t xSigned = bitsOf(x);
    const int32_t ySigned = bitsOf(y);
    const int32_t xBits = xSigned & 0x7fffffff;
    const int32_t yBits = ySigned & 0x7fffffff;
    if (xBits > 0x7f800000 || yBits > 0x7f800000)
        return x + y;
    if (xSigned == 0x3f800000)  // x == 1
        return portableAtan(y);
    const bool yNegative = ySigned < 0;
    const bool xNegative = xSigned < 0;
    const auto signed_ = [yNegative](float angle) { return yNegative ? -angle : angle; };
    if (yBits == 0)
        return xNegative ? signed_(kPi) : y;
    if (xBits == 0)
        return signed_(kHalfPi);
    if (xBits == 0x7f800000) {
        if (yBits == 0x7f800000)
            return signed_(xNegative ? 3.0f * kQuarterPi : kQuarterPi);
        return signed_(xNegative ? kPi : 0.0f);
    }
    if (yBits == 0x7f800000)
        return signed_(kHalfPi);
    // The quotient's exponent, to keep y / x from overflowing or flushing.
    const int32_t exponents = (yBits - xBits) >> 23;
    float z;
    if (exponents > 60)
        z = kHalfPi + 0.5f * kPiLow;
    else if (xNegative && exponents < -60)
        z = 0.0f;
    else
        z = portableAtan(std::fabs(y / x));
    if (!xNegative)
        return signed_(z);
    return yNegative ? (z - kPiLow) - kPi : kPi - (z - kPiLow);
}

}  // namespace engine
