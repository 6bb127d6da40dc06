/*
 * Connects the screens and the stage content to code that does not include them. Each scene entry
 * pairs a function that runs the scene and returns the next scene's identifier with one that draws
 * it. RunSceneLoop finds its run function here by sceneId, so WireGame has to come first.
 */
#include "game/wiring.h"

#include "content/stage_table.h"
#include "frontend/config_screen.h"
#include "frontend/extra_menu.h"
#include "frontend/practice_menu.h"
#include "frontend/title.h"
#include "game/story_mode.h"
#include "shell/scene.h"
#include "stage/stage_content.h"
#include "stage/stage_drawing.h"
#include "story/credits.h"
#include "story/story_scene.h"
#include "story/story_select.h"

namespace {

// Each drawing routine runs only while its screen exists; the title's only while its pictures do.
void RegisterScenes() {
  SetScene(kSceneTitle, {TitleScene, [] {
                           if (titleResources) DrawTitle();
                         }});
  SetScene(kSceneConfig, {ConfigScene, [] {
                            if (configScreen) DrawConfig();
                          }});
  // Shares RunStoryMode with the entry below. After the selection RunStoryMode sets sceneId to
  // kSceneContinueStory, whose entry draws the story.
  SetScene(kSceneNewStory, {[] { return RunStoryMode(false); }, [] {
                              if (storySelectScreen) DrawStorySelect();
                            }});
  SetScene(kSceneContinueStory, {[] { return RunStoryMode(true); }, [] {
                                   if (storyScreen) DrawStory();
                                 }});
  // The wrapper supplies the next scene, so practice leads back to the title.
  SetScene(kScenePractice, {[] {
                              PracticeScene();
                              return static_cast<int>(kSceneTitle);
                            },
                            [] {
                              if (practiceScreen) DrawPractice();
                            }});
  SetScene(kSceneExtra, {[] {
                           ExtraScene();
                           return static_cast<int>(kSceneTitle);
                         },
                         [] {
                           if (extraScreen) DrawExtra();
                         }});
  // With no run function, RunSceneLoop would end here; RunStoryMode and RunGame call RunStage
  // themselves.
  SetScene(kSceneStage, {nullptr, DrawStage});
  SetScene(kSceneCredits, {nullptr, [] {
                             if (creditsScreen) DrawCredits();
                           }});
}

}  // namespace

void WireGame() {
  RegisterScenes();
  SetStageContentLookup(FindStageContent);
}
