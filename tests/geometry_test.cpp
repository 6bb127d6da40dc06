// The closed-form geometry of bars, pegs and boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "stage/blocks.h"
#include "stage/geometry.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct CapsuleCase {
  Vec2 p;
  double r;
  bool hit;
};

TEST(Geometry, CapsuleHitCoversSegmentAndRoundEnds) {
  const Vec2 a{-100, 0}, b{100, 0};
  const CapsuleCase cases[] = {
      {{0, 10}, 10, true},       // on the side, exactly at the radius
      {{0, 10.001}, 10, false},  // just beyond the side
      {{-107, -7}, 10, true},    // inside the rounded end at A
      {{-110, 0}, 10, true},     // on the line beyond A, exactly at the radius
      {{108, 8}, 10, false},     // beyond the rounded end at B (distance 11.3)
      {{100, -10}, 10, true},    // at the corner of side and end
      {{150, 0}, 10, false},     // on the line but past B
  };
  for (const auto& c : cases) EXPECT_EQ(CapsuleHit(a, b, c.p, c.r), c.hit) << c.p.x << "," << c.p.y;
  // A peg is a capsule of zero length.
  EXPECT_TRUE(CapsuleHit({5, 5}, {5, 5}, {5, 15}, 10));
  EXPECT_FALSE(CapsuleHit({5, 5}, {5, 5}, {5, 15.01}, 10));
}

TEST(Geometry, PointLineDistanceIsToTheInfiniteLine) {
  EXPECT_DOUBLE_EQ(PointLineDistance({0, 0}, {10, 0}, {500, 7}), 7.0);
  EXPECT_NEAR(PointLineDistance({0, 0}, {10, 10}, {0, 10}), std::sqrt(50.0), 1e-9);
  EXPECT_DOUBLE_EQ(PointLineDistance({3, 4}, {3, 4}, {0, 0}), 5.0);  // a degenerate line: distance to A
}

TEST(Geometry, BlockContactAndNormalOfALevelBar) {
  Block* bar = CreateBlock(0, 0, 0, -11);  // fixed, half length 100, thickness 10
  struct Case {
    Vec2 p;
    int contact;
    double normal;
  } cases[] = {
      {{0, -20}, kContactSide, -kPi / 2},   // above the bar: pushed up
      {{50, 20}, kContactSide, kPi / 2},    // below: pushed down
      {{100, -26}, kContactSide, -kPi / 2}, // the end point itself counts as the side
      {{-110, 5}, kContactEndA, std::atan2(5, -10)},  // beyond end A
      {{115, 0}, kContactEndB, 0.0},        // right of end B
      {{150, 0}, kContactNone, 0.0},        // too far from either end
  };
  for (const auto& c : cases) {
    const int contact = BlockContact(*bar, c.p, 16);
    EXPECT_EQ(contact, c.contact) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(ContactNormal(contact, c.p, *bar), c.normal, 1e-9) << c.p.x << "," << c.p.y;
  }
  RemoveAllBlocks();
}

TEST(Geometry, ContactNormalIsWrappedIntoHalfTurn) {
  Block* bar = CreateBlock(0, 0, 3.0, -11);  // nearly reversed: angle + pi/2 exceeds pi
  const double normal = ContactNormal(kContactSide, {std::cos(3.0 + kPi / 2) * 20, std::sin(3.0 + kPi / 2) * 20}, *bar);
  EXPECT_NEAR(normal, 3.0 + kPi / 2 - 2 * kPi, 1e-9);
  RemoveAllBlocks();
}

TEST(Geometry, SurfaceVelocityByMotion) {
  Block* pivot = CreateBlock(0, 0, 0, 1);
  pivot->spin = 0.1;
  const Vec2 v = SurfaceVelocity(*pivot, {50, 0});
  EXPECT_NEAR(v.x, 0.0, 1e-12);
  EXPECT_NEAR(v.y, 5.0, 1e-12);  // a clockwise turn moves the right end down
  Block* slider = CreateBlock(0, 0, 0, 21);
  slider->vx = 2;
  slider->spin = 1;  // ignored for a slider
  EXPECT_NEAR(SurfaceVelocity(*slider, {50, 0}).x, 2.0, 1e-12);
  EXPECT_NEAR(SurfaceVelocity(*slider, {50, 0}).y, 0.0, 1e-12);
  RemoveAllBlocks();
}

TEST(Geometry, BoxCircleHit) {
  struct Case {
    Vec2 c;
    double r;
    bool hit;
  } cases[] = {
      {{0, 0}, 1, true},         // inside
      {{0, -42}, 10, true},      // touching the top side
      {{0, -42.1}, 10, false},
      {{-32, 0}, 1, true},       // on the left side: strictly between top and bottom
      {{39, 39}, 10, true},      // near a corner
      {{40, 40}, 10, false},     // beyond the corner's reach (11.3)
  };
  for (const auto& c : cases) EXPECT_EQ(BoxCircleHit(-32, -32, 32, 32, c.c, c.r), c.hit) << c.c.x << "," << c.c.y;
}

}  // namespace
