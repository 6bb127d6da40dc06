/*
 * Runs its own loop of messages, input and drawing until a button is clicked, so the caller is
 * held up while the menu is open. The hit test also sets the hover mark that goes with the
 * pointer.
 */
#include "stage/pause_menu.h"

#include <cstdlib>

#include "platform/screen.h"
#include "shell/input_state.h"
#include "shell/scene.h"
#include "shell/sound_bank.h"
#include "stage/stage_state.h"

int PauseMenuHitTest(StageState& stage, int leftFrames, int x, int y) {
  stage.pauseHover = 0;
  if (std::abs(400 - x) >= 60) return 1;
  // True only on the first frame of a press, so a button held down does not choose again.
  const bool click = leftFrames == 1;
  // Strict limits: this button covers y 206 to 274 and x 341 to 459.
  if (std::abs(240 - y) < 35) {
    stage.pauseHover = 1;
    if (click) return 0;
  }
  if (std::abs(365 - y) < 35) {
    stage.pauseHover = 2;
    if (click) return -1;
  }
  if (std::abs(490 - y) < 35) {
    stage.pauseHover = 3;
    if (click) return -2;
  }
  return 1;
}

int PauseMenu(StageState& stage) {
  stage.paused = true;
  int choice = 1;
  while (choice == 1) {
    if (ProcessMessages() == -1) {
      stage.paused = false;
      return 0;
    }
    UpdateInput();
    choice = PauseMenuHitTest(stage, pointerState->leftFrames, pointerState->x, pointerState->y);
    if (choice != 1) PlayEffect(kSoundClick);
    DrawCurrentScene();
  }
  stage.paused = false;
  if (choice == -1) GiveUpPlayer(*stage.player);  // giving up fails the stage like a death
  return choice;
}
