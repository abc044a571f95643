/*
 * Computes sine, exponential and logarithm from short power series, after reducing the argument to
 * a small range where few terms are enough. expE, noteHz and softClip rest on exp2, so a change
 * there alters all three.
 */
#include "sfx/dmath.h"

#include <cmath>

namespace gs::sfx {

double sine(double cycles) {
    double r = cycles - std::floor(cycles); // [0, 1)
    if (r >= 0.5) r -= 1.0;                 // [-0.5, 0.5)
    double x = r * 2.0 * kPi;
    // Fold into [-π/2, π/2], where the series converges fast.
    if (x > kPi / 2) x = kPi - x;
    if (x < -kPi / 2) x = -kPi - x;
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int k = 1; k <= 8; ++k) {
        term *= -x2 / ((2.0 * k) * (2.0 * k + 1.0));
        sum += term;
    }
    return sum;
}

double exp2(double x) {
    if (x < -1000) return 0;
    if (x > 1000) x = 1000;
    const double whole = std::floor(x);
    const double y = (x - whole) * 0.69314718055994531; // [0, ln 2)
    double term = 1;
    double sum = 1;
    for (int k = 1; k <= 16; ++k) {
        term *= y / k;
        sum += term;
    }
    // For x = -1.5, whole is -2 and y is half of ln 2, so sum is about 1.4142 and the result
    // 0.3536.
    return std::ldexp(sum, static_cast<int>(whole)); // exact
}

double log2(double x) {
    int whole = 0;
    const double m = std::frexp(x, &whole); // x = m · 2^whole, m in [0.5, 1), exact
    // ln m = 2 atanh(z) with z = (m - 1) / (m + 1), |z| <= 1/3.
    const double z = (m - 1) / (m + 1);
    const double z2 = z * z;
    double term = z;
    double sum = z;
    for (int k = 1; k <= 20; ++k) {
        term *= z2;
        sum += term / (2 * k + 1);
    }
    // For x = 8, frexp gives m = 0.5 and whole = 4; the series part adds -1, which makes 3.
    return whole + 2 * sum * 1.4426950408889634;
}

double softClip(double x) {
    if (x > 20) return 1;
    if (x < -20) return -1;
    const double e = expE(2 * x);
    return (e - 1) / (e + 1);
}

} // namespace gs::sfx
