/*
 * Lets the player pick a route from four panels, or skips the choice while progress is too low.
 * StorySelectScene owns the screen object and loops over StorySelectInput, which stores the
 * hovered panel for DrawStorySelect and returns a decision. Both use storySelectScreen without
 * creating it, so they depend on the scene having set it.
 */
#include "story/story_select.h"

#include <cstdlib>

#include "platform/images.h"
#include "platform/screen.h"
#include "shell/input_state.h"
#include "shell/save_data.h"
#include "shell/scene.h"
#include "shell/screen_frame.h"
#include "shell/sound_bank.h"

StorySelectScreen* storySelectScreen = nullptr;

namespace {

// Must differ from kCancel and from routes 0 to 3, because the scene loop waits for as long as it
// sees this value.
constexpr int kNothingYet = -10;
constexpr int kCancel = -1;

int ColumnAt(int x) {
  if (x > 10 && x < 390) return 0;
  if (x > 410 && x < 790) return 1;
  return -1;
}

int RowAt(int y) {
  if (y > 40 && y < 260) return 0;
  if (y > 340 && y < 560) return 1;
  return -1;
}

}  // namespace

int StorySelectPanelAt(int x, int y) {
  const int column = ColumnAt(x);
  const int row = RowAt(y);
  if (column < 0 || row < 0) return -1;
  return 2 * row + column;
}

// Panels count along rows but routes count down columns, so the middle two swap: panel 1 (top
// right) gives 2 * 1 + 0 = 2 and panel 2 (bottom left) gives 0 + 1 = 1.
int StorySelectRouteOf(int panel) { return 2 * (panel % 2) + panel / 2; }

int StorySelectInput() {
  StorySelectScreen& screen = *storySelectScreen;
  const PointerState& pointer = *pointerState;
  const bool leftClick = pointer.leftFrames == 1;
  screen.hoveredPanel = StorySelectPanelAt(pointer.x, pointer.y);
  if (screen.hoveredPanel >= 0 && leftClick) {
    PlayEffect(kSoundClick);
    return StorySelectRouteOf(screen.hoveredPanel);
  }
  // Below the panels' top row the rest of the screen backs out.
  const bool inCancelArea = std::abs(400 - pointer.x) < 400 && std::abs(775 - pointer.y) < 575;
  // The area spans x 1 to 799 and y 201 to 1349, overlapping the panels, so it must be tested
  // after them. A left click at y 300, between the rows, cancels; one at y 20 does nothing.
  if ((inCancelArea && leftClick) || pointer.rightFrames == 1) {
    PlayEffect(kSoundClick);
    return kCancel;
  }
  return kNothingYet;
}

int StorySelectScene() {
  if (maxProgress < kProgressAfterEnding) {
    StopMusic();
    return 0;  // not offered before the first ending: the first route
  }
  sceneId = kSceneNewStory;
  StorySelectScreen* screen = new StorySelectScreen;
  screen->backgroundImage = LoadImage("dat\\Image\\Story\\StorySelect.png");
  storySelectScreen = screen;

  // A closed window ends the program, so what is returned then does not matter.
  int result = kCancel;
  if (RunFade(screen->screenFade, 0)) {
    int choice = kNothingYet;
    // The choice is tested first, so a decision leaves the loop without another message check.
    // Leaving with kNothingYet therefore means the window was closed.
    while (choice == kNothingYet && ProcessMessages() != -1) {
      UpdateInput();
      choice = StorySelectInput();
      DrawCurrentScene();
    }
    if (choice != kNothingYet) {
      result = choice;
      // Backing out leaves the music playing; only a chosen route stops it.
      if (result != kCancel) StopMusic();
      RunFade(screen->screenFade, 12);
    }
  }

  DeleteImage(screen->backgroundImage);
  storySelectScreen = nullptr;
  delete screen;
  return result;
}

void DrawStorySelect() {
  const StorySelectScreen& screen = *storySelectScreen;
  SetDrawFilter(0);
  SetBlendMode(0, 0);
  DrawImage(0, 0, screen.backgroundImage, 0);
  // The panels not under the pointer are dimmed over their picture at the left.
  SetBlendMode(1, 128);
  for (int i = 0; i < 4; ++i) {
    if (i == screen.hoveredPanel) continue;
    const int column = i % 2;
    const int row = i / 2;
    // Covers the left 200 pixels of the panel's half of the screen: panel 3 gives (400, 340) to
    // (600, 560), the same height that RowAt tests.
    DrawRect(400 * column, 300 * row + 40, 400 * column + 200, 300 * row + 260, MakeColor(0, 0, 0), 1);
  }
  SetBlendMode(0, 0);
  DrawBlackVeil(ClampOpacity(24 * screen.screenFade));
  EndFrame();
}
