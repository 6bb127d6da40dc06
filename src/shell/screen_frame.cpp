/*
 * Gives screens their common frame ending, fades and centred pictures.
 */
#include "shell/screen_frame.h"

#include <algorithm>

#include "platform/images.h"
#include "platform/screen.h"
#include "shell/draw_queue.h"
#include "shell/effects.h"
#include "shell/input_state.h"
#include "shell/pointer.h"
#include "shell/scene.h"

void EndFrame() {
  DrawPointer();
  UpdateEffects();
  FlushDrawQueue();
  FlipScreen();
  // Clearing follows the flip, so the finished frame is shown and the next starts empty.
  ClearScreen();
}

int ClampOpacity(int opacity) { return std::clamp(opacity, 0, 255); }

void DrawBlackVeil(int opacity) {
  if (opacity <= 0) return;
  SetBlendMode(1, std::min(opacity, 255));
  DrawRect(0, 0, 800, 600, MakeColor(0, 0, 0), 1);
  SetBlendMode(0, 0);
}

bool RunFade(int& counter, int target) {
  // One step a frame: 0 to 255 takes 255 frames, and a counter already at target draws none. A
  // closed window leaves it partway.
  while (counter != target) {
    if (ProcessMessages() == -1) return false;
    UpdateInput();
    counter += counter < target ? 1 : -1;
    DrawCurrentScene();
  }
  return true;
}

void DrawCentred(double x, double y, int image) { DrawImageRotated(x, y, 1.0, 0.0, image, 1, 0); }
