#include "platform/maths.h"

#include <array>
#include <cmath>
#include <limits>

// Every step below relies on each + - * / being rounded on its own: the build compiles this file
// with -ffp-contract=off, so that no compiler fuses a multiply and an add.

namespace {

// A number as the unevaluated sum hi + lo, |lo| <= half an ulp of hi: about 106 bits.
struct Dd {
  double hi;
  double lo;
};

Dd TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

Dd FastTwoSum(double a, double b) {  // |a| >= |b|
  const double s = a + b;
  return {s, b - (s - a)};
}

// Veltkamp's split: a = hi + lo, each half with at most 26 significant bits.
void Split(double a, double& hi, double& lo) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double t = kSplitter * a;
  hi = t - (t - a);
  lo = a - hi;
}

// Dekker's exact product: a * b = p.hi + p.lo.
Dd TwoProduct(double a, double b) {
  const double p = a * b;
  double ah, al, bh, bl;
  Split(a, ah, al);
  Split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Dd Add(Dd a, Dd b) {
  const Dd s = TwoSum(a.hi, b.hi);
  const Dd t = TwoSum(a.lo, b.lo);
  Dd r = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(r.hi, r.lo + t.lo);
}

Dd Add(Dd a, double b) {
  const Dd s = TwoSum(a.hi, b);
  return FastTwoSum(s.hi, s.lo + a.lo);
}

Dd Negate(Dd a) { return {-a.hi, -a.lo}; }

Dd Multiply(Dd a, Dd b) {
  const Dd p = TwoProduct(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Dd Multiply(Dd a, double b) {
  const Dd p = TwoProduct(a.hi, b);
  return FastTwoSum(p.hi, p.lo + a.lo * b);
}

Dd Divide(Dd a, Dd b) {
  const double q1 = a.hi / b.hi;
  const Dd r = Add(a, Negate(Multiply(b, q1)));
  const double q2 = r.hi / b.hi;
  const Dd r2 = Add(r, Negate(Multiply(b, q2)));
  const double q3 = r2.hi / b.hi;
  return Add(FastTwoSum(q1, q2), q3);
}

Dd Divide(Dd a, double b) { return Divide(a, Dd{b, 0.0}); }

Dd SquareRoot(Dd a) {
  if (a.hi <= 0.0) return {std::sqrt(a.hi), 0.0};
  const double root = std::sqrt(a.hi);
  // One Newton step from the double root: r + (a - r^2) / 2r.
  const Dd rest = Add(a, Negate(TwoProduct(root, root)));
  return FastTwoSum(root, rest.hi / (2.0 * root));
}

double Round(Dd a) { return a.hi + a.lo; }

// pi / 2 as five doubles: the first four of 30 significant bits, so that k times each of them is
// exact for |k| < 2^23; together about 175 bits.
constexpr double kHalfPi1 = 0x1.921fb548p+0;
constexpr double kHalfPi2 = -0x1.de973dc8p-31;
constexpr double kHalfPi3 = -0x1.9d9cceb8p-62;
constexpr double kHalfPi4 = -0x1.1fc8f8c8p-93;
constexpr double kHalfPi5 = -0x1.dadfb63eeeb3p-124;
constexpr Dd kPi{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr Dd kHalfPi{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double kLargestReduced = 0x1p+22;  // |k| stays below 2^23

// x = k pi/2 + r with |r| <= about pi/4; k modulo 4 is the quadrant.
Dd Reduce(double x, int& quadrant) {
  const double k = std::nearbyint(x / kHalfPi1);
  // x - k * kHalfPi1 is exact (Sterbenz); each further product is exact, the last one kept whole.
  Dd r = TwoSum(x - k * kHalfPi1, -(k * kHalfPi2));
  r = Add(r, -(k * kHalfPi3));
  r = Add(r, -(k * kHalfPi4));
  r = Add(r, Negate(TwoProduct(k, kHalfPi5)));
  const long whole = static_cast<long>(k);
  quadrant = static_cast<int>(((whole % 4) + 4) % 4);
  return r;
}

// Taylor series of sin and cos for |r| <= pi/4 in Horner form: their 15th terms are below 2^-110.
constexpr int kSeriesTerms = 15;

// 1 / (m (m + 1)) for the series' terms, worked out once: a multiplication instead of a division
// on every term (the divisions were most of the physics' time).
using SeriesFactors = std::array<Dd, kSeriesTerms + 1>;
SeriesFactors InverseProducts(int first) {
  SeriesFactors table{};
  for (int n = 1; n <= kSeriesTerms; ++n) {
    const int m = 2 * n + first - 1;
    table[static_cast<size_t>(n)] = Divide(Dd{1.0, 0.0}, static_cast<double>(m * (m + 1)));
  }
  return table;
}

Dd SinSeries(Dd r) {
  static const SeriesFactors factors = InverseProducts(1);  // 1/(2n (2n+1))
  const Dd square = Multiply(r, r);
  Dd sum{1.0, 0.0};
  for (int n = kSeriesTerms; n >= 1; --n) {
    sum = Add(Negate(Multiply(Multiply(square, sum), factors[static_cast<size_t>(n)])), 1.0);
  }
  return Multiply(r, sum);
}

Dd CosSeries(Dd r) {
  static const SeriesFactors factors = InverseProducts(0);  // 1/((2n-1) 2n)
  const Dd square = Multiply(r, r);
  Dd sum{1.0, 0.0};
  for (int n = kSeriesTerms; n >= 1; --n) {
    sum = Add(Negate(Multiply(Multiply(square, sum), factors[static_cast<size_t>(n)])), 1.0);
  }
  return sum;
}

// sin (cosine false) or cos (cosine true) of x.
double SinOrCos(double x, bool cosine) {
  if (!std::isfinite(x)) return x - x;  // NaN, from infinity too
  const double size = std::fabs(x);
  if (size < 0x1p-27) return cosine ? 1.0 : x;  // the series' first term decides the rounding
  // Beyond the exact reduction (some 4 million radians) the library's own is good enough: the
  // game never turns anything that far.
  if (size > kLargestReduced) return cosine ? std::cos(x) : std::sin(x);
  int quadrant = 0;
  const Dd r = Reduce(x, quadrant);
  if (cosine) quadrant = (quadrant + 1) % 4;  // cos x = sin(x + pi/2)
  switch (quadrant) {
    case 0: return Round(SinSeries(r));
    case 1: return Round(CosSeries(r));
    case 2: return Round(Negate(SinSeries(r)));
    default: return Round(Negate(CosSeries(r)));
  }
}

// atan t for 0 <= t <= 1: three halvings of the angle (atan t = 2 atan(t / (1 + sqrt(1 + t^2))))
// bring t below tan(pi/32), where the series' 20th term is below 2^-130.
Dd AtanOfRatio(Dd t) {
  for (int i = 0; i < 3; ++i) {
    t = Divide(t, Add(SquareRoot(Add(Multiply(t, t), 1.0)), 1.0));
  }
  const Dd square = Multiply(t, t);
  Dd sum{0.0, 0.0};
  constexpr int kAtanTerms = 20;
  // The series' coefficients 1/(2n+1), worked out once: the same bits every call, at a twentieth
  // of the cost (arc tangents are most of a frame's work on the busiest stages).
  static const std::array<Dd, kAtanTerms + 1> inverses = [] {
    std::array<Dd, kAtanTerms + 1> table{};
    for (int n = 1; n <= kAtanTerms; ++n) table[n] = Divide(Dd{1.0, 0.0}, static_cast<double>(2 * n + 1));
    return table;
  }();
  for (int n = kAtanTerms; n >= 1; --n) {
    // sum = 1/(2n+1) - t^2 * sum, then once more at n = 0 below.
    sum = Add(Negate(Multiply(square, sum)), inverses[static_cast<size_t>(n)]);
  }
  sum = Add(Negate(Multiply(square, sum)), 1.0);
  return Multiply(Multiply(t, sum), 8.0);
}

}  // namespace

double Sin(double x) { return SinOrCos(x, false); }

double Cos(double x) { return SinOrCos(x, true); }

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const bool negativeX = std::signbit(x);
  const double signY = std::signbit(y) ? -1.0 : 1.0;
  if (y == 0.0) return negativeX ? signY * Round(kPi) : y;
  if (std::isinf(x)) {
    if (std::isinf(y)) return signY * (negativeX ? Round(Multiply(kPi, 0.75)) : Round(kPi) / 4.0);
    return negativeX ? signY * Round(kPi) : signY * 0.0;
  }
  if (x == 0.0 || std::isinf(y)) return signY * Round(kHalfPi);
  const double a = std::fabs(y), b = std::fabs(x);
  // Ratios far outside the double range are settled without dividing.
  const bool steep = a > b;
  const double big = steep ? a : b, small = steep ? b : a;
  Dd angle{0.0, 0.0};
  if (small / big >= 0x1p-600) {
    angle = AtanOfRatio(Divide(Dd{small, 0.0}, big));
  } else if (!steep) {
    angle = Dd{small / big, 0.0};  // atan t = t to far beyond the last bit; may underflow
  }
  if (steep) angle = Add(kHalfPi, Negate(angle));
  if (negativeX) angle = Add(kPi, Negate(angle));
  return signY * Round(angle);
}

double Hypot(double x, double y) {
  if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<double>::infinity();
  if (std::isnan(x) || std::isnan(y)) return x + y;
  double a = std::fabs(x), b = std::fabs(y);
  if (a < b) std::swap(a, b);
  if (b == 0.0) return a;
  // Scale by a power of two (exactly) so that the squares neither overflow nor lose bits below
  // the normal range (where the smaller one's square still counts).
  double scale = 1.0;
  if (a > 0x1p+500) {
    scale = 0x1p+600;
    a *= 0x1p-600;
    b *= 0x1p-600;
  } else if (a < 0x1p-500) {
    scale = 0x1p-600;
    a *= 0x1p+600;
    b *= 0x1p+600;
  }
  const Dd sum = Add(TwoProduct(a, a), TwoProduct(b, b));
  return Round(SquareRoot(sum)) * scale;
}
