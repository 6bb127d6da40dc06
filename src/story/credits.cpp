/*
 * Shows one picture between a fade-in and a fade-out and blocks until a click. CreditsScene owns
 * the screen object and shares it through creditsScreen, so DrawCredits may run only while that
 * pointer is set.
 */
#include "story/credits.h"

#include "platform/images.h"
#include "platform/screen.h"
#include "shell/draw_queue.h"
#include "shell/effects.h"
#include "shell/input_state.h"
#include "shell/scene.h"
#include "shell/screen_frame.h"

CreditsScreen* creditsScreen = nullptr;

namespace {

// Until either pointer button goes down; clicks during the fade-in do not count.
bool WaitForClick() {
  for (;;) {
    if (ProcessMessages() == -1) return false;
    UpdateInput();
    // A count of 1 is a fresh press, so a button held since the fade does not end the wait.
    const bool clicked = pointerState->leftFrames == 1 || pointerState->rightFrames == 1;
    DrawCurrentScene();
    if (clicked) return true;
  }
}

}  // namespace

int CreditsScene() {
  sceneId = kSceneCredits;
  CreditsScreen* screen = new CreditsScreen;
  screen->creditImage = LoadImage("dat\\Image\\Story\\Credit.png");
  creditsScreen = screen;
  if (RunFade(screen->screenFade, 0) && WaitForClick()) RunFade(screen->screenFade, 24);
  DeleteImage(screen->creditImage);
  creditsScreen = nullptr;
  delete screen;
  return 0;
}

void DrawCredits() {
  const CreditsScreen& screen = *creditsScreen;
  SetDrawFilter(0);
  SetBlendMode(0, 0);
  DrawImage(0, 0, screen.creditImage, 0);
  // At 24 the product is 264, above full opacity at 255, hence the clamp.
  DrawBlackVeil(ClampOpacity(11 * screen.screenFade));
  // The credits show no pointer.
  UpdateEffects();
  FlushDrawQueue();
  FlipScreen();
  ClearScreen();
}
