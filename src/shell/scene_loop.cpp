#include "shell/scene_loop.h"

#include "platform/images.h"
#include "platform/screen.h"
#include "shell/draw_queue.h"
#include "shell/input_state.h"
#include "shell/resources.h"
#include "stage/effects.h"
#include "stage/stage_drawing.h"

int sceneId = kSceneTitle;

namespace {

// The frame tail shared by every drawing routine: effects, the queue, the pointer, present, clear.
void EndFrame() {
  UpdateEffects();
  FlushDrawQueue();
  DrawPointer();
  FlipScreen();
  ClearScreen();
}

// TEMPORARY: until the title menu exists, scene 0 shows the loading picture until the window closes.
void DrawPlaceholderTitle() {
  DrawImage(0, 0, loadingImage, 0);
  EndFrame();
}

int RunPlaceholderTitle() {
  while (ProcessMessages() == 0) {
    UpdateInput();
    DrawCurrentScene();
  }
  return -1;
}

}  // namespace

void DrawCurrentScene() {
  switch (sceneId) {
    case kSceneTitle:
      DrawPlaceholderTitle();
      break;
    case kSceneStage:
      DrawStage();
      break;
    default:
      break;  // nothing is drawn and no frame is presented
  }
}

void RunSceneLoop() {
  for (;;) {
    bool end = false;
    switch (sceneId) {
      case kSceneTitle:
        sceneId = RunPlaceholderTitle();
        break;
      default:
        end = true;
        break;
    }
    WaitMilliseconds(1);
    if (ProcessMessages() == -1 || end) break;
  }
}
