/*
 * Answers contact questions between a point or circle and bars or boxes, holding no state of its
 * own. For a bar, BlockContact names the part that faces the point, and ContactNormal turns that
 * kind into a direction. SurfaceVelocity separately gives the speed of the bar's material there.
 */
#include "stage/geometry.h"
#include "platform/maths.h"

#include <cmath>
#include <numbers>

#include "stage/blocks.h"

namespace {

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// Takes off or adds a single turn, which is enough for angles within three pi of zero: 3.5 becomes
// about -2.78.
double WrapOnce(double angle) {
  if (angle > std::numbers::pi) return angle - 2.0 * std::numbers::pi;
  if (angle < -std::numbers::pi) return angle + 2.0 * std::numbers::pi;
  return angle;
}

// Position of P's projection along A-B, as a fraction of the segment (0 at A, 1 at B).
double ProjectionFraction(Vec2 a, Vec2 b, Vec2 p) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  // Divides by the squared length, so callers must rule out A equal to B first.
  return ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
}

}  // namespace

bool CapsuleHit(Vec2 a, Vec2 b, Vec2 p, double r) {
  // The two end discs come first: they cover the round caps and also settle a segment of no
  // length. After them only the stretch between the ends is left, where distance to the line
  // equals distance to the segment.
  if (Length(p.x - a.x, p.y - a.y) <= r) return true;
  if (Length(p.x - b.x, p.y - b.y) <= r) return true;
  if (a.x == b.x && a.y == b.y) return false;
  const double t = ProjectionFraction(a, b, p);
  if (t < 0.0 || t > 1.0) return false;
  const double distance = PointLineDistance(a, b, p);
  return distance * distance <= r * r;
}

double PointLineDistance(Vec2 a, Vec2 b, Vec2 p) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  const double toA = (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
  if (std::sqrt(lengthSquared) < 1e-9) return std::sqrt(toA);
  const double along = (p.x - a.x) * dx + (p.y - a.y) * dy;
  // Pythagoras: with A (0,0), B (10,0) and P (3,4), 25 - 30 * 30 / 100 leaves 16, so the distance
  // is 4.
  double squared = toA - along * along / lengthSquared;
  if (squared < 0.0) squared = toA;  // rounding below zero
  return std::sqrt(squared);
}

int BlockContact(const Block& block, Vec2 p, double r) {
  const Vec2 a{block.endA[0], block.endA[1]};
  const Vec2 b{block.endB[0], block.endB[1]};
  if (!(a.x == b.x && a.y == b.y)) {
    const double t = ProjectionFraction(a, b, p);
    // Decided by the projection alone, with no distance check; only the ends below are tested
    // against the reach.
    if (t >= 0.0 && t <= 1.0) return kContactSide;
  }
  const double reach = block.thickness + r + 0.0001;
  if (Length(p.x - a.x, p.y - a.y) <= reach) return kContactEndA;
  if (Length(p.x - b.x, p.y - b.y) <= reach) return kContactEndB;
  return kContactNone;
}

double ContactNormal(int contact, Vec2 p, const Block& block) {
  double normal = 0.0;
  switch (contact) {
    case kContactEndA:
      normal = Atan2(p.y - block.endA[1], p.x - block.endA[0]);
      break;
    case kContactEndB:
      normal = Atan2(p.y - block.endB[1], p.x - block.endB[0]);
      break;
    case kContactSide: {
      const double toPoint = Atan2(p.y - block.y, p.x - block.x);
      // The sign of the sine tells which side of the bar's axis P is on. For a bar at angle 0 and
      // P at a larger y, the normal is +pi/2.
      normal = Sin(toPoint - block.angle) > 0.0 ? block.angle + std::numbers::pi / 2.0
                                                     : block.angle - std::numbers::pi / 2.0;
      break;
    }
    default:
      break;
  }
  return WrapOnce(normal);
}

Vec2 SurfaceVelocity(const Block& block, Vec2 p) {
  // The offset from the centre turned a quarter and scaled by the spin: spin 0.1 and P 10 to the
  // right give (0, 1).
  const Vec2 rotation{-block.spin * (p.y - block.y), block.spin * (p.x - block.x)};
  const Vec2 slide{block.vx, block.vy};
  switch (block.motion) {
    case kMotionPivoting:
      return rotation;
    case kMotionSliding:
      return slide;
    default:
      return {rotation.x + slide.x, rotation.y + slide.y};
  }
}

bool BoxCircleHit(double left, double top, double right, double bottom, Vec2 centre, double r) {
  const double corners[4][2] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
  for (const auto& corner : corners) {
    if (Length(centre.x - corner[0], centre.y - corner[1]) <= r) return true;
  }
  // The box widened by r, first vertically and then horizontally; the corner discs above fill in
  // the rounded corners. A centre inside the box also counts as a hit.
  if (centre.x > left && centre.x < right && centre.y >= top - r && centre.y <= bottom + r) return true;
  if (centre.y > top && centre.y < bottom && centre.x >= left - r && centre.x <= right + r) return true;
  return false;
}
