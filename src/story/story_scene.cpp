/*
 * Plays one story scene from start to finish, blocking until it is over. StoryScene records the
 * player's position, opens the script, fades in, turns pages on clicks and fades out, and its
 * cleanup runs even if the window closes midway. DrawStory reads the same StoryScreen through
 * storyScreen, so that pointer is set before the first fade and cleared before the delete.
 */
#include "story/story_scene.h"

#include <algorithm>
#include <string>

#include "platform/images.h"
#include "platform/screen.h"
#include "shell/input_state.h"
#include "shell/save_data.h"
#include "shell/scene.h"
#include "shell/screen_frame.h"
#include "shell/sound_bank.h"
#include "shell/story_progress.h"
#include "story/credits.h"
#include "story/stage_talk.h"

StoryScreen* storyScreen = nullptr;

namespace {

// The script page by page; false once the window is closed.
bool ReadScript(StoryScreen& screen) {
  // The text frame stays empty during the fade-in because the first page is read only here. The
  // result is ignored: with no script the page is blank and the first advance press ends the
  // scene.
  LoadNextPage(screen.talk);
  for (;;) {
    if (ProcessMessages() == -1) return false;
    UpdateInput();
    bool over = false;
    if (TalkAdvanceWanted(pointerState->leftFrames, pointerState->rightFrames)) {
      over = LoadNextPage(screen.talk) == 1;
    }
    DrawCurrentScene();
    if (over) return true;
  }
}

}  // namespace

int StoryScene(int area, int route) {
  storyProgress.area = area;
  storyProgress.stage = 0;
  storyProgress.character = route;
  const bool ending = area == kEndingArea;
  const int music = ending ? kMusicEnding : kMusicMap;
  LoadMusic(music);
  // The maximum keeps higher progress intact. It is raised on entering the ending, so closing the
  // window during the script does not undo it.
  if (ending) maxProgress = std::max(maxProgress, kProgressAfterEnding);
  SaveProgress(storyProgress.area, storyProgress.stage, storyProgress.character, storyProgress.score);

  StoryScreen* screen = new StoryScreen;
  screen->mapImage = LoadImage("dat\\Image\\Story\\0_全体マップ.png");
  screen->frameImage = LoadImage("dat\\Image\\Story\\TalkFrame.png");
  OpenTalkScript(screen->talk, StoryScriptPath(route, area).c_str());
  storyScreen = screen;
  sceneId = kSceneContinueStory;

  bool open = RunFade(screen->screenFade, 0);
  if (open) {
    StartMusic(music);
    open = ReadScript(*screen) && RunFade(screen->screenFade, 12);
  }
  // The credits run before StopMusic so that the ending music carries on through them.
  if (open && ending) CreditsScene();
  StopMusic();

  DeleteImage(screen->mapImage);
  DeleteImage(screen->frameImage);
  CloseTalkScript(screen->talk);
  storyScreen = nullptr;
  delete screen;
  return 0;
}

void DrawStory() {
  const StoryScreen& screen = *storyScreen;
  SetDrawFilter(0);
  SetBlendMode(0, 0);
  DrawImage(0, 0, screen.mapImage, 0);
  SetBlendMode(1, 255);
  DrawImage(0, 0, screen.frameImage, 1);
  SetBlendMode(0, 0);
  DrawTalkText(screen.talk);
  DrawBlackVeil(ClampOpacity(24 * screen.screenFade));
  SetBlendMode(0, 0);
  EndFrame();
}
