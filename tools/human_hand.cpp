/*
 * Turns gestures into frames of input that a hand could make. StepGesture works out a wish from
 * the gesture's phase and the hand as the last frame left it, then MoveHand brings the hand as
 * near to that wish as the motor limits allow. Wishes are not queued: a press or release that is
 * refused happens only if later frames still ask for it.
 */
#include "human_hand.h"

#include <algorithm>
#include <cmath>

#include "human_model.h"

namespace {

// Far enough back that the empty history never holds up the first presses; zeros would count as
// presses made at frame 0.
constexpr long kLongAgo = -1000000;
// One pixel short of the limit, so that rounding to whole pixels never crosses it.
constexpr double kPointerSpeed = kHumanPointerStep - 1;
constexpr int kGiveUpFrames = 40;  // a gesture that cannot reach its next phase this long is dropped

// True when a press starting at `frame` keeps to the rate: fewer than `limit` starts in the window.
bool RateAllows(const std::array<long, 8>& starts, int limit, long frame) {
  // The starts run newest first, so with a limit of 3 the third newest, starts[2], must have left
  // the window. The limit must lie between 1 and 8, the array's size.
  return starts[static_cast<size_t>(limit - 1)] <= frame - kHumanWindowFrames;
}

// Copying from the back keeps the overlapping shift correct; the oldest start drops out.
void NoteStart(std::array<long, 8>& starts, long frame) {
  std::copy_backward(starts.begin(), starts.end() - 1, starts.end());
  starts[0] = frame;
}

}  // namespace

Hand::Hand() {
  buttonStarts.fill(kLongAgo);
  keyStarts.fill(kLongAgo);
}

FrameInput MoveHand(Hand& hand, const HandWish& wish) {
  const long frame = ++hand.frame;
  const double tx = std::clamp(wish.x, 0.0, 799.0), ty = std::clamp(wish.y, 0.0, 599.0);
  const double dx = tx - hand.x, dy = ty - hand.y;
  const double distance = std::hypot(dx, dy);
  const double step = std::min(distance, kPointerSpeed);
  if (distance > 0) {
    hand.x = static_cast<int>(std::lround(hand.x + dx / distance * step));
    hand.y = static_cast<int>(std::lround(hand.y + dy / distance * step));
  }

  const bool down = hand.buttons & 1;
  if (wish.button && !down && frame - hand.buttonUp >= kHumanPressGap &&
      RateAllows(hand.buttonStarts, kHumanPressesPerWindow, frame)) {
    hand.buttons = 1;
    hand.buttonDown = frame;
    NoteStart(hand.buttonStarts, frame);
  } else if (!wish.button && down && frame - hand.buttonDown >= kHumanPressFrames) {
    hand.buttons = 0;
    hand.buttonUp = frame;
  }

  // The keys share one list of starts, so pressing two in the same frame uses up two places, the
  // lower bit first.
  for (size_t k = 0; k < 5; ++k) {
    const int bit = 1 << k;
    const bool wanted = wish.keys & bit;
    const bool held = hand.keys & bit;
    if (wanted && !held && frame - hand.keyUp[k] >= kHumanKeyGap &&
        RateAllows(hand.keyStarts, kHumanKeysPerWindow, frame)) {
      hand.keys |= bit;
      hand.keyDown[k] = frame;
      NoteStart(hand.keyStarts, frame);
    } else if (!wanted && held && frame - hand.keyDown[k] >= kHumanKeyFrames) {
      hand.keys &= ~bit;
      hand.keyUp[k] = frame;
    }
  }
  return {hand.x, hand.y, hand.buttons, hand.keys};
}

GestureRun BeginGesture(const Gesture& gesture) {
  GestureRun run;
  run.gesture = gesture;
  return run;
}

FrameInput StepGesture(Hand& hand, GestureRun& run, double seenX, double seenY) {
  const Gesture& g = run.gesture;
  // By default the pointer stays put and everything is released, so each phase must ask again for
  // what it wants held.
  HandWish wish{static_cast<double>(hand.x), static_cast<double>(hand.y), false, 0};
  run.spent += 1;
  switch (g.kind) {
    case kGestureWait:
      if (++run.count >= g.frames) run.done = true;
      break;
    case kGestureJet:
      // Phase 0: the planned moment to press; 1: hold; 2: let go.
      if (run.phase == 0 && ++run.count > g.pressDelay) run.phase = 1, run.count = 0;
      if (run.phase == 1) {
        wish.keys = g.keys;
        // Counting starts the frame after the press, once the hand shows a key down. With frames
        // at 8, a press in frame 10 is let go in frame 18.
        if (hand.keys != 0 || run.count > 0) ++run.count;
        if (run.count >= g.frames || run.spent > kGiveUpFrames) run.phase = 2;
      }
      if (run.phase == 2) {
        wish.keys = 0;
        if (hand.keys == 0) run.done = true;
      }
      break;
    case kGestureBar:
    case kGestureSlider: {
      const double gx = g.grabX - seenX, gy = g.grabY - seenY;
      // Phase 0: travel to the grab point; 1: settle and press; 2: drag and hold; 3: let go.
      if (run.phase == 0) {
        wish.x = gx, wish.y = gy;
        // The hand stops on whole pixels, up to about 0.71 from a fractional point, hence the
        // tolerance of 1. A point off the screen is never reached, as MoveHand clamps the wish,
        // and the gesture is dropped.
        if (std::hypot(hand.x - gx, hand.y - gy) < 1.0) run.phase = 1, run.count = 0, run.spent = 0;
        else if (run.spent > kGiveUpFrames) run.done = true;
      }
      if (run.phase == 1) {
        wish.x = gx, wish.y = gy;
        if (run.count++ >= g.pressDelay) wish.button = true;
        if (hand.buttons & 1) run.phase = 2, run.count = 0;
        else if (run.spent > kGiveUpFrames) run.done = true;
      }
      if (run.phase == 2) {
        wish.x = g.aimX - seenX, wish.y = g.aimY - seenY;
        wish.button = ++run.count < g.frames;
        if (!wish.button) run.phase = 3;
      }
      // Runs in the same frame that phase 2 ends and replaces its aim, so the pointer rests while
      // the button comes up, even if the minimum hold delays that.
      if (run.phase == 3) {
        wish.x = hand.x, wish.y = hand.y;
        wish.button = false;
      }
      break;
    }
  }
  FrameInput frame = MoveHand(hand, wish);
  // Checked after MoveHand, so the gesture ends on the very frame of the release. The comparison
  // relies on the bar and slider kinds coming last in the enum.
  if (g.kind >= kGestureBar && run.phase == 3 && !(hand.buttons & 1)) run.done = true;
  if (g.kind == kGestureJet && run.phase == 2 && hand.keys == 0) run.done = true;
  return frame;
}
