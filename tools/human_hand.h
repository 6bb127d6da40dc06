#pragma once
// A hand on the mouse and the keys: what it is asked to do (a wish: pointer here, button down or
// up, these keys) becomes the next frame of input within the motor limits of tools/human_model.h.
// The pointer moves towards the wish at a bounded speed; a press or release that would come too
// soon or too often waits. Every frame a hand makes therefore passes the limits checker.
//
// Gestures are what the player chooses between: grab a bar and tilt it, hold a slider towards one
// side, pulse jets, or wait. A gesture runs over several frames through a hand, aiming at world
// points through the camera as the eye last saw it.
#include <array>

#include "platform/input_log.h"

struct Hand {
  int x = 400, y = 300;  // the pointer, on the screen
  int buttons = 0, keys = 0;
  long frame = 0;        // frames made so far
  long buttonDown = -1, buttonUp = -1000000;
  std::array<long, 5> keyDown{-1, -1, -1, -1, -1};
  std::array<long, 5> keyUp{-1000000, -1000000, -1000000, -1000000, -1000000};
  std::array<long, 8> buttonStarts{};  // the latest press starts, newest first
  std::array<long, 8> keyStarts{};
  Hand();
};

struct HandWish {
  double x = 400, y = 300;  // screen
  bool button = false;
  int keys = 0;
};

// The hand's next frame.
FrameInput MoveHand(Hand& hand, const HandWish& wish);

enum GestureKind { kGestureWait = 0, kGestureJet, kGestureBar, kGestureSlider };

struct Gesture {
  GestureKind kind = kGestureWait;
  int frames = 8;              // wait: its length; jet: how long the keys are held; bar or slider: the drag
  int keys = 0;                // jet keys
  double grabX = 0, grabY = 0; // world point pressed on
  double aimX = 0, aimY = 0;   // world point the pointer drags to
  int pressDelay = 2;          // frames between reaching a point and pressing
  int repeatAt = -1;           // jet, in a plan only: made again whenever the energy is back to this
};

// A gesture under way.
struct GestureRun {
  Gesture gesture;
  int phase = 0;
  int count = 0;
  int spent = 0;  // frames since it began
  bool done = false;
};

GestureRun BeginGesture(const Gesture& gesture);
// The hand's next frame for the gesture; `seenX`, `seenY` is the camera the eye last saw.
FrameInput StepGesture(Hand& hand, GestureRun& run, double seenX, double seenY);
