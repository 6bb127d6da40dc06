/*
 * Runs the logo and the button menu from one counter whose sign tells the phase: titleCounter
 * climbs from 0 for the logo, then falls from -1 for the menu. UpdateTitle moves it and turns a
 * click into a result; DrawTitle picks picture and veil from it. TitleScene sets titleResources
 * before the first frame, because drawing dereferences it, and drives the counter itself for the
 * closing fade.
 */
#include "frontend/title.h"

#include <cstdlib>

#include "platform/images.h"
#include "platform/screen.h"
#include "shell/input_state.h"
#include "shell/save_notice.h"
#include "shell/scene.h"
#include "shell/screen_frame.h"
#include "shell/sound_bank.h"

TitleResources* titleResources = nullptr;
int titleCounter = 0;

const TitleButton titleButtons[kTitleButtonCount] = {
    {185, 501, 1}, {384, 400, 2}, {628, 400, 3}, {146, 400, 4}, {423, 501, 5}, {668, 501, 6},
};

int TitleButtonHitTest(int leftFrames, int x, int y) {
  for (int i = 0; i < kTitleButtonCount; ++i) {
    // The target reaches 69 pixels sideways and 34 up and down from the centre.
    if (std::abs(x - titleButtons[i].centreX) >= 70 || std::abs(y - titleButtons[i].centreY) >= 35) continue;
    if (leftFrames != 1) return -(i + 1);
    PlayEffect(kSoundClick);
    return i + 1;
  }
  return 0;
}

// The logo starts at 265, is clear from c = 12 to 70 and is dark again by 81. The menu asks for
// 241 at -1 and 49 at -9, and is clear from -10 down.
int TitleVeilOpacity(int c) {
  if (c >= 0) return ClampOpacity(c < 70 ? 265 - 24 * c : 24 * c - 1680);
  if (c > -10) return ClampOpacity(24 * c + 265);
  return 0;
}

namespace {

// One frame of the logo or the menu. Returns the button chosen this frame, 0 for none.
int UpdateTitle(TitleResources& title) {
  const PointerState& pointer = *pointerState;
  if (titleCounter >= 0) {
    ++titleCounter;
    // A click jumps to the logo's fade-out; it never chooses a button.
    if (pointer.leftFrames == 1) titleCounter = 80;
    else if (titleCounter > 90) titleCounter = -1;  // this frame already draws the menu
    return 0;
  }
  // True for one frame per visit, as the counter drops to -2 right after; later visits begin at -1
  // and so start the music at once.
  if (titleCounter == -1) StartMusic(kMusicOpening);
  --titleCounter;
  title.selection = TitleButtonHitTest(pointer.leftFrames, pointer.x, pointer.y);
  return title.selection != 0 && pointer.leftFrames == 1 ? title.selection : 0;
}

}  // namespace

void LoadTitleImages(TitleResources& title) {
  title.logoImage = LoadImage("dat\\Image\\Title\\Orvane.png");
  title.titleImage = LoadImage("dat\\Image\\Title\\Title.png");
  title.buttonHighlightImage = LoadImage("dat\\Image\\Title\\titleButtonOn.png");
}

int TitleScene() {
  sceneId = kSceneTitle;
  TitleResources* title = new TitleResources;
  LoadTitleImages(*title);
  title->saveNotice = TakeSaveNotice();
  titleResources = title;
  LoadMusic(kMusicOpening);

  int result = 0;
  bool open = true;
  while (result == 0) {
    if (ProcessMessages() == -1) {
      open = false;
      break;
    }
    UpdateInput();
    result = UpdateTitle(*title);
    DrawCurrentScene();
  }
  if (result == 3) StopMusic();  // continuing goes straight into a story scene or a stage

  if (open) {
    // Runs the menu's fade-in backwards: clear up to -10, then darker. The last step, 0, switches
    // to the logo picture, but under a veil of 265 it stays hidden.
    for (titleCounter = -15; titleCounter < 1; ++titleCounter) {
      if (ProcessMessages() == -1) break;
      UpdateInput();
      DrawCurrentScene();
    }
  }
  titleCounter = -1;
  DeleteImage(title->logoImage);
  DeleteImage(title->titleImage);
  DeleteImage(title->buttonHighlightImage);
  titleResources = nullptr;
  delete title;
  return result;
}

void DrawTitle() {
  const TitleResources& title = *titleResources;
  const int c = titleCounter;
  SetDrawFilter(0);
  SetBlendMode(0, 0);
  if (c >= 0) {
    DrawImage(0, 0, title.logoImage, 1);
  } else {
    DrawImage(0, 0, title.titleImage, 1);
    for (int i = 0; i < kTitleButtonCount; ++i) {
      // Only a hover, which is negative, is highlighted; a clicked button is positive and loses
      // its highlight for the closing fade.
      if (title.selection != -(i + 1)) continue;
      DrawCentred(titleButtons[i].centreX, titleButtons[i].centreY, title.buttonHighlightImage);
    }
  }
  DrawBlackVeil(TitleVeilOpacity(c));
  SetBlendMode(0, 0);
  DrawSaveNotice(title.saveNotice);
  EndFrame();
}
