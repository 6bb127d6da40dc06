// The game's own sine, cosine, arc tangent and hypotenuse are correctly rounded: checked against
// values worked out to 400 bits, among them arguments the game meets on which the C library of a
// common system is one bit off, and the special cases of the C standard.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/maths.h"
#include "platform/maths_reference.h"

namespace {

struct MathsCase {
  const char* function;
  double x;
  double y;  // the second argument of Atan2 and Hypot
  double expected;
};

double Apply(const MathsCase& c) {
  const std::string name = c.function;
  if (name == "Sin") return Sin(c.x);
  if (name == "Cos") return Cos(c.x);
  if (name == "Atan2") return Atan2(c.x, c.y);
  return Hypot(c.x, c.y);
}

TEST(Maths, CorrectlyRounded) {
  const MathsCase cases[] = {
      // The first differences between glibc 2.36 (x86-64) and the correct rounding in a stage.
      {"Cos", 0x1.0273bc89facd7p+3, 0, -0x1.c438c7f71e323p-3},
      {"Sin", 0x1.635f7e89c4d89p+1, 0, 0x1.6dbf1a71cb89dp-2},
      {"Sin", 0x1.1617b5a431e3ep-5, 0, 0x1.160a09727be97p-5},
      {"Cos", 0x1.40c9a43195237p-7, 0, 0x1.fff9b82064541p-1},
      {"Atan2", 0x1.5a230b3b2bb49p-6, 0x1.704ad82245a5dp-2, 0x1.e0a5aca764290p-5},
      {"Hypot", 0x1.cd22aedc021c9p-7, 0x1.40af9a24786c2p-7, 0x1.18d726f84d650p-6},
      // Near multiples of pi/2, where the reduction cancels most bits.
      {"Sin", 0x1.921fb54442d18p+1, 0, 0x1.1a62633145c07p-53},
      {"Cos", 0x1.921fb54442d18p+0, 0, 0x1.1a62633145c07p-54},
      {"Sin", 0x1.e848100000000p+19, 0, 0x1.22b9252dc614dp-3},
      {"Cos", -0x1.edd2f1a9fbe77p+6, 0, -0x1.307e5980a1558p-1},
      {"Sin", 0x1p-30, 0, 0x1p-30},
      {"Cos", -0x1p-30, 0, 1.0},
      // Every quadrant of the arc tangent, tiny and huge ratios, subnormal and huge hypotenuses.
      {"Atan2", -3.0, -4.0, -0x1.3fc176b7a8560p+1},
      {"Atan2", 0x1.56e1fc2f8f359p-997, -1.0, 0x1.921fb54442d18p+1},
      {"Atan2", 5.0, 0x0.012688b70e62bp-1022, 0x1.921fb54442d18p+0},
      {"Hypot", 0x1.1eb2d66005835p+998, 0x1.7e43c8800759cp+998, 0x1.ddd4baa009303p+998},
      {"Hypot", 0x0.03739a252b281p-1022, 0x0.049a22dc398acp-1022, 0x0.05c0ab9347ed7p-1022},
      {"Hypot", -3.0, 4.0, 5.0},
  };
  for (const MathsCase& c : cases) {
    EXPECT_EQ(Apply(c), c.expected) << c.function << "(" << std::hexfloat << c.x << ", " << c.y << ")";
  }
}

TEST(Maths, SpecialValuesAsTheCStandardSays) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const double pi = 0x1.921fb54442d18p+1;
  const MathsCase cases[] = {
      {"Atan2", 0.0, 1.0, 0.0},     {"Atan2", -0.0, 1.0, -0.0},     {"Atan2", 0.0, -0.0, pi},
      {"Atan2", -0.0, -1.0, -pi},   {"Atan2", 1.0, 0.0, pi / 2},    {"Atan2", -1.0, -0.0, -pi / 2},
      {"Atan2", inf, inf, pi / 4},  {"Atan2", -inf, -inf, -3 * pi / 4}, {"Atan2", 1.0, -inf, pi},
      {"Atan2", -1.0, inf, -0.0},   {"Atan2", inf, 1.0, pi / 2},    {"Hypot", inf, nan, inf},
      {"Hypot", 0.0, -0.0, 0.0},    {"Sin", -0.0, 0, -0.0},
  };
  for (const MathsCase& c : cases) {
    const double got = Apply(c);
    EXPECT_EQ(got, c.expected) << c.function << "(" << c.x << ", " << c.y << ")";
    EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << c.function << "(" << c.x << ", " << c.y << ")";
  }
  EXPECT_TRUE(std::isnan(Sin(inf)));
  EXPECT_TRUE(std::isnan(Cos(nan)));
  EXPECT_TRUE(std::isnan(Atan2(nan, 1.0)));
  EXPECT_TRUE(std::isnan(Hypot(nan, 1.0)));
}

// Odd and even, and sin^2 + cos^2 = 1 to within an ulp, over a sweep of the angles a stage turns
// through: a wrong quadrant or a wrong series term shows here.
TEST(Maths, SymmetriesHold) {
  for (double x = -40.0; x < 40.0; x += 0.0137) {
    EXPECT_EQ(Sin(-x), -Sin(x)) << x;
    EXPECT_EQ(Cos(-x), Cos(x)) << x;
    const double s = Sin(x), c = Cos(x);
    EXPECT_NEAR(s * s + c * c, 1.0, 0x1p-51) << x;
    EXPECT_NEAR(Atan2(s, c), std::remainder(x, 2 * 0x1.921fb54442d18p+1), 1e-12) << x;
  }
}

// The fast paths must give exactly the slow evaluation's bits: seeded random arguments over the
// ranges the game meets and beyond, with the ones where rounding is hardest (near multiples of pi/2,
// tiny, extreme ratios, the octants' edges) over-represented.
class Arguments {
 public:
  // A double in [low, high), from the generator's bits alone (the same on every system).
  double Between(double low, double high) { return low + (high - low) * static_cast<double>(random_() >> 11) * 0x1p-53; }
  // Of random sign and a magnitude spread evenly over the binades 2^low .. 2^high.
  double Spread(int low, int high) {
    const double size = std::ldexp(Between(1.0, 2.0), low + static_cast<int>(random_() % static_cast<uint64_t>(high - low + 1)));
    return random_() % 2 ? -size : size;
  }
  int Whole(int count) { return static_cast<int>(random_() % static_cast<uint64_t>(count)); }

 private:
  std::mt19937_64 random_{20261215};
};

struct Mismatches {
  int count = 0;
  void Check(const char* function, double x, double y, double fast, double reference) {
    if (std::bit_cast<uint64_t>(fast) == std::bit_cast<uint64_t>(reference)) return;
    if (++count <= 10) {
      ADD_FAILURE() << function << "(" << std::hexfloat << x << ", " << y << ") = " << fast << ", the slow path gives "
                    << reference;
    }
  }
};

TEST(Maths, FastPathsGiveTheSlowPathsBits) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double halfPi = 0x1.921fb54442d18p+0;
  Arguments random;
  Mismatches mismatches;
  const auto checkAngle = [&](double x) {
    const double sine = ReferenceSin(x), cosine = ReferenceCos(x);
    mismatches.Check("Sin", x, 0, Sin(x), sine);
    mismatches.Check("Cos", x, 0, Cos(x), cosine);
    const SineCosine both = SinCos(x);
    mismatches.Check("SinCos (sine)", x, 0, both.sine, sine);
    mismatches.Check("SinCos (cosine)", x, 0, both.cosine, cosine);
  };
  const auto checkAtan2 = [&](double y, double x) { mismatches.Check("Atan2", y, x, Atan2(y, x), ReferenceAtan2(y, x)); };
  constexpr int kRounds = 200000;
  for (int i = 0; i < kRounds; ++i) {
    checkAngle(random.Between(-7.0, 7.0));      // a turn or so either way, the usual
    checkAngle(random.Between(-4e6, 4e6));      // as far as the exact reduction goes
    checkAngle(random.Spread(-30, 22));         // every size, tiny ones too
    // Near a multiple of pi/2, up to some ulps away, or a small fraction of it.
    const double k = i % 2 ? random.Whole(9) - 4 : random.Whole(5000000) - 2500000;
    const double near = k * halfPi;
    checkAngle(i % 4 < 2 ? near + (random.Whole(17) - 8) * (std::nextafter(near, inf) - near) : near + random.Spread(-40, -2));
    // Ratios across every octant and far out; the two sizes from tiny to huge.
    const double x = random.Spread(-20, 20);
    checkAtan2(x * random.Spread(-8, 8), x);
    checkAtan2(x * random.Spread(-130, 130), x);
    checkAtan2(random.Spread(-1000, 1000), random.Spread(-1000, 1000));
    checkAtan2(x * (1.0 + random.Spread(-60, -1)), x * (random.Whole(2) ? 1.0 : -1.0));  // near the diagonals
  }
  const double specials[] = {0.0, -0.0, inf, -inf, nan, 0x1p-1074, -0x1p-1022, 0x1p-27, 0x1.fffffffffffffp-28,
                             0x1p+22, 0x1.0000000000001p+22, 1e300, halfPi, -2 * halfPi, 1.0, -1.0};
  for (double a : specials) {
    checkAngle(a);
    for (double b : specials) checkAtan2(a, b);
  }
  EXPECT_EQ(mismatches.count, 0);
}

}  // namespace
