#include "game/story_mode.h"

#include "platform/screen.h"
#include "shell/save_data.h"
#include "shell/scene.h"
#include "stage/stage_loop.h"
#include "story/story_scene.h"
#include "story/story_select.h"

StoryProgress AdvanceStory(StoryProgress progress, int stageResult) {
  if (stageResult == 1 && ++progress.stage == 5) {
    progress.stage = 0;
    ++progress.area;
  }
  return progress;
}

int RunStoryMode(bool continuing) {
  const ScoreEntry& saved = saveData.continueRecord;
  if (continuing && saved.area != 0) {
    storyProgress = {saved.area, saved.stage, saved.route, saved.score};
  } else {
    const int route = StorySelectScene();
    if (route == -1) {
      storyProgress = {1, 0, 0, 0};
      return kSceneTitle;
    }
    storyProgress = {1, 0, route, 0};
  }

  while (ProcessMessages() != -1) {
    sceneId = kSceneContinueStory;
    StoryProgress& p = storyProgress;
    if (p.stage == 0) {
      StoryScene(p.area, p.character);
      // A scene cut short by a closed window must not start the stage: the stage's start would save
      // the continue point past the scene, which the next continue would then skip.
      if (WindowClosed()) break;
      p.stage = 1;
    }
    if (p.area == kEndingArea) break;
    sceneId = kSceneStage;
    // The stage adds its results to the score and saves the continue point itself.
    const int result = RunStage(p.character, p.area, p.stage, false);
    if (result == -2) break;  // quit from the pause screen; a closed window ends the loop above
    p = AdvanceStory(p, result);
  }

  if (storyProgress.area == kEndingArea && !WindowClosed()) {
    // The story is complete: nothing is left to continue. An ending cut short by a closed window
    // stays the continue point, so that the next continue shows it again.
    storyProgress = {};
    SaveProgress(0, 0, 0, 0);
  }
  storyProgress = {1, 0, storyProgress.character, 0};
  return kSceneTitle;
}
