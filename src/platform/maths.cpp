#include "platform/maths.h"

#include "platform/maths_reference.h"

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

// The nearest whole number, ties to even, for |v| < 2^51: adding 1.5 * 2^52 leaves no fraction bits.
double NearestWhole(double v) {
  constexpr double kShifter = 0x1.8p+52;
  return (v + kShifter) - kShifter;
}

// x = k pi/2 + r with |r| <= about pi/4; k modulo 4 is the quadrant.
Dd Reduce(double x, int& quadrant) {
  const double k = NearestWhole(x / kHalfPi1);  // nearbyint's value, without a library call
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

// The fast paths below work in plain doubles and know a bound on their error. Where every number
// within that bound of their result rounds to the same double, that double is also what the slow
// double-double evaluation (accurate to better than 2^-90) rounds to, and it is returned; otherwise
// the slow evaluation decides. Each bound covers both errors.
bool RoundsSafely(Dd value, double bound, double& rounded) {
  const double up = value.hi + (value.lo + bound);
  const double down = value.hi + (value.lo - bound);
  rounded = up;
  return up == down;
}

// c[0] + v (c[1] + v (c[2] + ...)) in doubles.
template <size_t N>
double Polynomial(const double (&c)[N], double v) {
  double sum = c[N - 1];
  for (size_t n = N - 1; n-- > 0;) sum = c[n] + v * sum;
  return sum;
}

// sin and cos of j/128 for |j| <= 101 (past pi/4 plus what the reduction may leave over), worked
// out once by the slow series.
constexpr double kSinCosStep = 128.0;
constexpr int kSinCosReach = 101;
struct SinCosEntry {
  Dd sine;
  Dd cosine;
};

const std::array<SinCosEntry, 2 * kSinCosReach + 1>& SinCosTable() {
  static const auto table = [] {
    std::array<SinCosEntry, 2 * kSinCosReach + 1> t{};
    for (int j = -kSinCosReach; j <= kSinCosReach; ++j) {
      const Dd a{j / kSinCosStep, 0.0};
      t[static_cast<size_t>(j + kSinCosReach)] = {SinSeries(a), CosSeries(a)};
    }
    return t;
  }();
  return table;
}

// The fast path for sin x and cos x. First x = k pi/2 + r as in Reduce, without the division and
// with the last sums rounded: their error is below 2^-50 of the summed magnitudes (four roundings
// of 2^-53), plus k times pi/2's own (2^-177). Then r = a + z with a = j/128 from the table,
// |z| <= 2^-8, and
//   sin(a + z) = sin a + sin a (cos z - 1) + cos a (z + (sin z - z))
//   cos(a + z) = cos a + cos a (cos z - 1) - sin a (z + (sin z - z))
// The first two terms of each are kept in two doubles (the product exactly); cos z - 1 (below
// 2^-17) and sin z - z (below 2^-18.6 |z|) come from their Taylor series in doubles, a few roundings
// of 2^-53 each, the first omitted terms below 2^-79. The largest error is that of
// sin a (cos z - 1), some 2^-68 of sin a, and sin a is at most twice the result (j = 1, z = -1/256):
// in all below 2^-66 of the result, and the bound allows four times that, plus r's error (sin and
// cos change no faster than their argument).
constexpr double kSinCosBound = 0x1p-64;

// What sin x and cos x share: the quadrant, r's error, the table entry, z and the two series.
struct SinCosParts {
  int quadrant;
  double error;
  const SinCosEntry* entry;
  double zh, zl;
  double sinTail;  // sin z - z
  double cosTail;  // cos z - 1
};

SinCosParts SplitAngle(double x) {
  constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
  const double k = NearestWhole(x * kTwoOverPi);
  // x - k kHalfPi1 is exact (as in Reduce), the products too; TwoSum keeps each sum whole.
  const Dd first = TwoSum(x - k * kHalfPi1, -(k * kHalfPi2));
  const Dd second = TwoSum(first.hi, -(k * kHalfPi3));
  const double fourth = k * kHalfPi4, fifth = k * kHalfPi5;
  const Dd r = TwoSum(second.hi, ((first.lo + second.lo) - fourth) - fifth);
  SinCosParts parts{};
  parts.quadrant = static_cast<int>(static_cast<long>(k) & 3);
  parts.error =
      0x1p-50 * (std::fabs(first.lo) + std::fabs(second.lo) + std::fabs(fourth) + std::fabs(fifth)) + 0x1p-150;

  const double j = NearestWhole(r.hi * kSinCosStep);  // |r| < 0.79: |j| <= 101
  parts.entry = &SinCosTable()[static_cast<size_t>(static_cast<int>(j) + kSinCosReach)];
  const double zh = r.hi - j / kSinCosStep;  // exact: a whole multiple of r.hi's last bit, below 2^-8
  const double zl = r.lo;
  const double z2 = zh * zh;
  // The last terms carry the first-order effect of zl.
  constexpr double kSinTerms[] = {-1.0 / 6, 1.0 / 120, -1.0 / 5040};
  constexpr double kCosTerms[] = {-1.0 / 2, 1.0 / 24, -1.0 / 720};
  parts.zh = zh;
  parts.zl = zl;
  parts.sinTail = zh * z2 * Polynomial(kSinTerms, z2) - 0.5 * z2 * zl;
  parts.cosTail = z2 * Polynomial(kCosTerms, z2) - zh * zl;
  return parts;
}

// sin(x + turn pi/2) from the parts of x, when its rounding is sure.
bool FastSin(const SinCosParts& parts, int turn, double& result) {
  const int quadrant = (parts.quadrant + turn) & 3;
  const bool cosine = quadrant % 2 == 1;
  const Dd p = cosine ? parts.entry->cosine : parts.entry->sine;
  const Dd q = cosine ? Negate(parts.entry->sine) : parts.entry->cosine;
  const Dd qz = TwoProduct(q.hi, parts.zh);
  const Dd s = TwoSum(p.hi, qz.hi);
  // The smallest terms first, the largest (p cosTail) last.
  const double rest = ((((s.lo + qz.lo) + p.lo) + (q.hi * parts.zl + q.lo * parts.zh)) + q.hi * parts.sinTail) +
                      p.hi * parts.cosTail;
  const Dd value = FastTwoSum(s.hi, rest);
  if (!RoundsSafely(value, kSinCosBound * std::fabs(value.hi) + parts.error, result)) return false;
  if (quadrant >= 2) result = -result;
  return true;
}

// sin(k pi/2 + r) for the quadrant k modulo 4, from the slow series.
double SlowSin(Dd r, int quadrant) {
  switch (quadrant) {
    case 0: return Round(SinSeries(r));
    case 1: return Round(CosSeries(r));
    case 2: return Round(Negate(SinSeries(r)));
    default: return Round(Negate(CosSeries(r)));
  }
}

// Arguments that need no reduction: NaN, infinities, tiny and huge ones.
bool Unreduced(double x) { return !(std::fabs(x) >= 0x1p-27 && std::fabs(x) <= kLargestReduced); }

// sin (cosine false) or cos (cosine true) of x; the fast path is tried first unless only the slow
// evaluation is asked for.
double SinOrCos(double x, bool cosine, bool fast) {
  if (!std::isfinite(x)) return x - x;  // NaN, from infinity too
  const double size = std::fabs(x);
  if (size < 0x1p-27) return cosine ? 1.0 : x;  // the series' first term decides the rounding
  // Beyond the exact reduction (some 4 million radians) the library's own is good enough: the
  // game never turns anything that far.
  if (size > kLargestReduced) return cosine ? std::cos(x) : std::sin(x);
  const int turn = cosine ? 1 : 0;  // cos x = sin(x + pi/2)
  double result = 0.0;
  if (fast && FastSin(SplitAngle(x), turn, result)) return result;
  int quadrant = 0;
  const Dd r = Reduce(x, quadrant);
  return SlowSin(r, (quadrant + turn) % 4);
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

// atan(j/64) for 0 <= j <= 64, worked out once by the slow evaluation.
constexpr double kAtanStep = 64.0;
const std::array<Dd, 65>& AtanTable() {
  static const auto table = [] {
    std::array<Dd, 65> t{};
    for (size_t j = 0; j < t.size(); ++j) t[j] = AtanOfRatio(Dd{static_cast<double>(j) / kAtanStep, 0.0});
    return t;
  }();
  return table;
}

// atan(small / big) for 2^-100 <= small / big <= 1 and big within 2^+-400 (where the products below
// neither overflow nor lose bits).
// t = small / big in two doubles (the division's remainder is exact), c = j/64 the nearest table
// point, and atan t = atan c + atan u with u = (t - c) / (1 + t c), |u| <= 2^-7, also in two doubles.
// atan u - u (below 2^-15.6 |u|) comes from its series in doubles, a few roundings of 2^-53 each,
// the first omitted term below 2^-83 |u|: in all some 2^-66 of |u|, and |u| is at most the result;
// the bound allows four times that.
// Turning the angle by pi/2 or pi (in Angle) adds next to no error and leaves a result at least as
// large, so that the bound holds relative to the turned angle too.
constexpr double kAtanBound = 0x1p-64;

Dd FastAtanOfRatio(double small, double big) {
  const double th = small / big;
  const Dd product = TwoProduct(th, big);
  const double tl = ((small - product.hi) - product.lo) / big;
  const double j = NearestWhole(th * kAtanStep);
  const double c = j / kAtanStep;
  const Dd numerator = TwoSum(th - c, tl);  // th - c is exact, as for the sine's table
  const Dd tc = TwoProduct(c, th);
  const Dd d = FastTwoSum(1.0, tc.hi);
  const double dl = d.lo + (tc.lo + c * tl);
  const double uh = numerator.hi / d.hi;
  const Dd q = TwoProduct(uh, d.hi);
  // numerator.hi - uh d.hi is exact (a division's remainder); the rest are corrections.
  const double ul = (((numerator.hi - q.hi) - q.lo) + (numerator.lo - uh * dl)) / d.hi;
  const double u2 = uh * uh;
  // atan u - u; its last term carries the first-order effect of ul.
  constexpr double kAtanTerms[] = {-1.0 / 3, 1.0 / 5, -1.0 / 7, 1.0 / 9, -1.0 / 11};
  const double tail = uh * u2 * Polynomial(kAtanTerms, u2) - u2 * ul;
  const Dd& base = AtanTable()[static_cast<size_t>(j)];
  const Dd s = TwoSum(base.hi, uh);
  return FastTwoSum(s.hi, (((s.lo + base.lo) + ul) + tail));
}

double Angle(double y, double x, bool fast) {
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
  const auto turned = [&](Dd angle) {
    if (steep) angle = Add(kHalfPi, Negate(angle));
    if (negativeX) angle = Add(kPi, Negate(angle));
    return angle;
  };
  if (fast && big >= 0x1p-400 && big <= 0x1p+400 && small / big >= 0x1p-100) {
    double result = 0.0;
    const Dd angle = turned(FastAtanOfRatio(small, big));
    if (RoundsSafely(angle, kAtanBound * std::fabs(angle.hi), result)) return signY * result;
  }
  Dd angle{0.0, 0.0};
  if (small / big >= 0x1p-600) {
    angle = AtanOfRatio(Divide(Dd{small, 0.0}, big));
  } else if (!steep) {
    angle = Dd{small / big, 0.0};  // atan t = t to far beyond the last bit; may underflow
  }
  return signY * Round(turned(angle));
}

}  // namespace

double Sin(double x) { return SinOrCos(x, false, true); }

double Cos(double x) { return SinOrCos(x, true, true); }

double Atan2(double y, double x) { return Angle(y, x, true); }

SineCosine SinCos(double x) {
  if (Unreduced(x)) return {Sin(x), Cos(x)};
  const SinCosParts parts = SplitAngle(x);
  SineCosine both{};
  const bool sineDone = FastSin(parts, 0, both.sine);
  const bool cosineDone = FastSin(parts, 1, both.cosine);
  if (sineDone && cosineDone) return both;
  int quadrant = 0;
  const Dd r = Reduce(x, quadrant);
  if (!sineDone) both.sine = SlowSin(r, quadrant);
  if (!cosineDone) both.cosine = SlowSin(r, (quadrant + 1) % 4);
  return both;
}

double ReferenceSin(double x) { return SinOrCos(x, false, false); }

double ReferenceCos(double x) { return SinOrCos(x, true, false); }

double ReferenceAtan2(double y, double x) { return Angle(y, x, false); }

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
