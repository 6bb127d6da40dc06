#include "shell/scene_loop.h"

#include "frontend/config_screen.h"
#include "frontend/credits.h"
#include "frontend/extra_menu.h"
#include "frontend/practice_menu.h"
#include "frontend/title.h"
#include "platform/screen.h"
#include "shell/story_mode.h"
#include "stage/stage_drawing.h"
#include "story/story_scene.h"
#include "story/story_select.h"

int sceneId = kSceneTitle;

void DrawCurrentScene() {
  switch (sceneId) {
    case kSceneTitle:
      if (titleResources) DrawTitle();
      break;
    case kSceneConfig:
      if (configScreen) DrawConfig();
      break;
    case kSceneNewStory:
      if (storySelectScreen) DrawStorySelect();
      break;
    case kSceneContinueStory:
      if (storyScreen) DrawStory();
      break;
    case kScenePractice:
      if (practiceScreen) DrawPractice();
      break;
    case kSceneExtra:
      if (extraScreen) DrawExtra();
      break;
    case kSceneStage:
      DrawStage();
      break;
    case kSceneCredits:
      if (creditsScreen) DrawCredits();
      break;
    default:
      break;  // nothing is drawn and no frame is presented
  }
}

void RunSceneLoop() {
  for (;;) {
    // The scene that runs next. While a scene runs, sceneId is its own (or its phase's) value; the
    // next one takes over only if the window is still open, so a closed window leaves sceneId naming
    // the scene it was closed in.
    int next = -1;
    switch (sceneId) {
      case kSceneTitle:
        next = TitleScene();
        break;
      case kSceneConfig:
        next = ConfigScene();
        break;
      case kSceneNewStory:
        next = RunStoryMode(false);
        break;
      case kSceneContinueStory:
        next = RunStoryMode(true);
        break;
      case kScenePractice:
        PracticeScene();
        next = kSceneTitle;
        break;
      case kSceneExtra:
        ExtraScene();
        next = kSceneTitle;
        break;
      default:
        break;  // the title's quit button, or a scene asking to end
    }
    WaitMilliseconds(1);
    if (ProcessMessages() == -1 || next == -1) break;
    sceneId = next;
  }
}
