// The game's own sine, cosine, arc tangent and hypotenuse are correctly rounded: checked against
// values worked out to 400 bits, among them arguments the game meets on which the C library of a
// common system is one bit off, and the special cases of the C standard.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/maths.h"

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

}  // namespace
