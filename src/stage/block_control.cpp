#include "stage/block_control.h"
#include "platform/maths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/camera.h"
#include "shell/input_state.h"
#include "stage/block_index.h"
#include "stage/blocks.h"
#include "stage/geometry.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSpinStep = 0.0006;
constexpr double kSpinLimit = 0.05;
constexpr double kSlideStep = 0.03;
constexpr double kSlideLimit = 4.0;

Vec2 EndA(const Block& block) { return {block.endA[0], block.endA[1]}; }
Vec2 EndB(const Block& block) { return {block.endB[0], block.endB[1]}; }

double& SlideVelocity(Block& block) { return block.vertical ? block.vy : block.vx; }

// False only when P lies outside the box around the bar's segment grown by r and a pixel more (for
// rounding): then CapsuleHit(endA, endB, P, r) is false too, and is not worked out. A point with a
// NaN coordinate is never rejected here.
bool MayTouchCapsule(const Block& block, Vec2 p, double r) {
  const double margin = r + 1.0;
  const double* box = block.segmentBox;
  return !(p.x < box[0] - margin || p.x > box[2] + margin || p.y < box[1] - margin || p.y > box[3] + margin);
}

bool BarHit(const Block& block, Vec2 p, double r) {
  return MayTouchCapsule(block, p, r) && CapsuleHit(EndA(block), EndB(block), p, r);
}

// A bar let go of, without speed (a plain +0), whose grab point has come back to its centre, which the
// drag test finds on the bar (`onBar`): the test would leave the bar, its speed and the grab as they are.
bool ReleasedAtRest(const Block& block, double speed, bool onBar) {
  return onBar && !block.selected && block.grabX == block.x && block.grabY == block.y && speed == 0.0 &&
         !std::signbit(speed) && std::isfinite(block.x) && std::isfinite(block.y);
}

// BarHit(block, centre, thickness + 1) as DragSlider works it out, from the kept centre distance.
bool CentreOnSlider(const Block& block) {
  const double r = block.thickness + 1.0;
  return MayTouchCapsule(block, {block.x, block.y}, r) && block.centreDistance * block.centreDistance <= r * r;
}

// Which half of the bar W lies on: true for the endB half.
bool SideOf(const Block& block, Vec2 w) {
  return Cos(Atan2(w.y - block.y, w.x - block.x) - block.angle) > 0.0;
}

// Drag style, pivoting bar: it turns until its grabbed half points at the grab point.
void DragBlock(Block& block, const PointerState& pointer, Vec2 w) {
  if (blockGrabbed && !block.selected) return;
  if (pointer.leftFrames <= 0 && ReleasedAtRest(block, block.spin, block.centreDistance < block.thickness / 2.0)) {
    block.resting = true;
    return;
  }
  // The direction of the turn comes from the grab point and side as they were before this substep
  // (from the pointer itself while the endA half is held); it is worked out only when the bar turns.
  const double oldGrabX = block.grabX;
  const double oldGrabY = block.grabY;
  const bool oldGrabSide = block.grabSide;
  bool aimAtPointer = false;
  if (pointer.leftFrames <= 0) {
    block.selected = false;
  } else if (block.selected) {
    aimAtPointer = !oldGrabSide;
    block.grabX = w.x;
    block.grabY = w.y;
    if (PointLineDistance(EndA(block), EndB(block), w) < block.thickness / 2.0) block.grabSide = SideOf(block, w);
  } else if (BarHit(block, w, block.thickness)) {
    block.selected = true;
    block.grabX = w.x;
    block.grabY = w.y;
    block.grabSide = SideOf(block, w);
  }
  const Vec2 grab{block.grabX, block.grabY};
  if (PointLineDistance(EndA(block), EndB(block), grab) >= block.thickness / 2.0) {
    double phi = 0.0;
    if (aimAtPointer) {
      phi = Atan2(w.y - block.y, w.x - block.x) - block.angle - kPi;
    } else {
      phi = Atan2(oldGrabY - block.y, oldGrabX - block.x) - block.angle;
      if (!oldGrabSide) phi -= kPi;
    }
    block.spin += Sin(phi) > 0.0 ? kSpinStep : -kSpinStep;
    block.spin = std::clamp(block.spin, -kSpinLimit, kSpinLimit);
  } else {
    if (pointer.leftFrames <= 0) {
      block.grabX = block.x;
      block.grabY = block.y;
    }
    if (block.spin > 5 * kSpinStep) block.spin -= 5 * kSpinStep;
    else if (block.spin < -5 * kSpinStep) block.spin += 5 * kSpinStep;
    else block.spin = 0.0;
  }
  blockGrabbed = block.selected;
}

// Drag style, slider: it slides towards the grab point.
void DragSlider(Block& block, const PointerState& pointer, Vec2 w) {
  if (blockGrabbed && !block.selected) return;
  if (pointer.leftFrames <= 0 && ReleasedAtRest(block, SlideVelocity(block), CentreOnSlider(block))) {
    block.resting = true;
    return;
  }
  const double oldGrabX = block.grabX;  // the slide's direction, worked out only when it slides
  const double oldGrabY = block.grabY;
  const bool onBar = BarHit(block, w, block.thickness);
  if (pointer.leftFrames <= 0) {
    block.selected = false;
  } else if (block.selected) {
    if (!onBar) {
      block.grabX = w.x;
      block.grabY = w.y;
    }
  } else if (onBar) {
    block.selected = true;
    block.grabX = w.x;
    block.grabY = w.y;
  }
  double& v = SlideVelocity(block);
  const Vec2 grab{block.grabX, block.grabY};
  if (!BarHit(block, grab, block.thickness + 1.0)) {
    const double phi = Atan2(oldGrabY - block.y, oldGrabX - block.x) - block.angle;
    v += Sin(phi) > 0.0 ? kSlideStep : -kSlideStep;
    v = std::clamp(v, -kSlideLimit, kSlideLimit);
  } else {
    if (pointer.leftFrames <= 0) {
      block.grabX = block.x;
      block.grabY = block.y;
    }
    if (v > 2 * kSlideStep) v -= 3 * kSlideStep;
    else if (v < -2 * kSlideStep) v += 3 * kSlideStep;
    else v = 0.0;
  }
  blockGrabbed = block.selected;
}

// Button style, pivoting bar: left turns it one way, right the other, while the pointer is near.
void TurnBlock(Block& block, const PointerState& pointer, Vec2 w) {
  block.selected = false;
  const double reach = std::max(block.reach, block.halfLength);
  if (Hypot(w.x - block.x, w.y - block.y) < reach + block.thickness) {
    block.selected = true;
    if (pointer.leftFrames > 0) block.spin -= kSpinStep;
    else if (pointer.rightFrames > 0) block.spin += kSpinStep;
    block.spin = std::clamp(block.spin, -kSpinLimit, kSpinLimit);
    if (pointer.leftFrames > 0 || pointer.rightFrames > 0) return;
  }
  if (block.spin > kSpinStep) block.spin -= 3 * kSpinStep;
  else if (block.spin < -kSpinStep) block.spin += 3 * kSpinStep;
  else block.spin = 0.0;
}

// Button style, slider: the pointer is tested against the slider's track around its origin.
void PushSlider(Block& block, const PointerState& pointer, Vec2 w) {
  block.selected = false;
  bool over = false;
  if (block.vertical) {
    over = block.originX - block.thickness - block.reach <= w.x && w.x <= block.originX + block.thickness + block.halfLength &&
           block.originY - 150 <= w.y && w.y <= block.originY + 150;
  } else {
    over = block.originX - 150 <= w.x && w.x <= block.originX + 150 &&
           block.originY - block.thickness - block.reach <= w.y && w.y <= block.originY + block.thickness + block.halfLength;
  }
  double& v = SlideVelocity(block);
  if (over) {
    block.selected = true;
    if (pointer.leftFrames > 0) v -= kSlideStep;
    else if (pointer.rightFrames > 0) v += kSlideStep;
    v = std::clamp(v, -kSlideLimit, kSlideLimit);
    if (pointer.leftFrames > 0 || pointer.rightFrames > 0) return;
  }
  if (v > kSlideStep) v -= 3 * kSlideStep;
  else if (v < -kSlideStep) v += 3 * kSlideStep;
  else v = 0.0;
}

}  // namespace

void ControlBlock(Block& block, const PointerState& pointer, int style) {
  if (!block.pointerControlled) return;
  if (block.motion != kMotionPivoting && block.motion != kMotionSliding) return;
  block.resting = false;
  const Vec2 w{pointer.x + cameraX, pointer.y + cameraY};
  const bool pivoting = block.motion == kMotionPivoting;
  if (style == 0) {
    if (pivoting) DragBlock(block, pointer, w);
    else DragSlider(block, pointer, w);
  } else {
    if (pivoting) TurnBlock(block, pointer, w);
    else PushSlider(block, pointer, w);
  }
  if (!BlockStill(block)) WakeBlock(block);  // MoveBlocks turns or slides it from now on
}
