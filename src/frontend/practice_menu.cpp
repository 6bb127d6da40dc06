/*
 * Runs the practice menu as a series of passes: one fades in, reads input and draws until a choice
 * falls, then fades out, and a start choice plays stages before the next pass. PracticeScene owns
 * the single PracticeScreen and publishes it through practiceScreen, which PracticeInput and
 * DrawPractice dereference unchecked, so neither may run outside the scene. Input writes the
 * hovers and selections there and drawing reads them. The same count functions limit the clickable
 * rows and place the padlocks, so the two agree.
 */
#include "frontend/practice_menu.h"

#include <algorithm>
#include <cstdlib>

#include "frontend/practice_locks.h"
#include "platform/images.h"
#include "platform/screen.h"
#include "shell/input_state.h"
#include "shell/save_data.h"
#include "shell/scene.h"
#include "shell/screen_frame.h"
#include "shell/sound_bank.h"
#include "shell/story_progress.h"
#include "stage/stage_loop.h"

PracticeScreen* practiceScreen = nullptr;
int practiceBackground = -1;

namespace {

// These centres and the row formulas below appear again as plain numbers in DrawPracticeLocks;
// moving a column here alone would leave its padlocks behind.
constexpr int kAreaColumnX = 65;
constexpr int kStageColumnX = 305;
constexpr int kCharacterColumnX = 580;

int AreaRowY(int row) { return 63 * row + 61; }
int StageRowY(int row) { return 63 * row + 141; }  // also the character rows

// The 1-based row of a column under y, 0 for none; the column's x test is the caller's.
int RowUnder(int y, int rows, int (*rowY)(int)) {
  // Rows lie 63 apart and reach 24 to each side, so at most one matches: rows 1 and 2 of the
  // areas, centred on 124 and 187, leave 149 to 162 to neither.
  for (int row = 1; row <= rows; ++row) {
    if (std::abs(y - rowY(row)) < 25) return row;
  }
  return 0;
}

void StartPracticeRun(int character) { storyProgress = {1, 0, character, 0}; }

// The menu from its fade-in to its fade-out: 1 start, -1 back, 0 when the window was closed.
int RunMenuPass(PracticeScreen& screen) {
  if (!RunFade(screen.screenFade, 0)) return 0;
  int choice = 0;
  while (choice == 0) {
    if (ProcessMessages() == -1) return 0;
    UpdateInput();
    // Input comes before drawing, so a hover or selection shows in the same frame.
    choice = PracticeInput();
    DrawCurrentScene();
  }
  return RunFade(screen.screenFade, 12) ? choice : 0;
}

}  // namespace

void LoadPracticeImages() { practiceBackground = LoadImage("dat\\Image\\Practice\\Practice.png"); }

// Four stages make an area: reached 4 gives 1 area, 5 gives 2, and anything past 32 stays at 8.
int PracticeAreaCount(int reached) { return std::min((reached - 1) / 4 + 1, 8); }

// With reached 6, area 1 has all 4 stages and area 2 has 2. An area not reached yet would give 0
// or less, which RowUnder treats as no rows.
int PracticeStageCount(int reached, int area) { return std::min(reached - 4 * (area - 1), 4); }

int PracticeCharacterCount(int progress) { return progress >= kProgressAfterEnding ? 4 : 1; }

int PracticeInput() {
  PracticeScreen& screen = *practiceScreen;
  const PointerState& pointer = *pointerState;
  const bool leftClick = pointer.leftFrames == 1;

  screen.areaHover = 0;
  if (std::abs(pointer.x - kAreaColumnX) < 40) {
    screen.areaHover = RowUnder(pointer.y, PracticeAreaCount(screen.reached), AreaRowY);
    if (screen.areaHover != 0 && leftClick) {
      screen.selectedArea = screen.areaHover;
      // The new area may have fewer stages open than the old one, so the old stage number could be
      // out of range; stage 1 is open in every area that can be clicked. The stage column below
      // already counts for the new area.
      screen.selectedStage = 1;
    }
  }
  screen.stageHover = 0;
  if (std::abs(pointer.x - kStageColumnX) < 40) {
    screen.stageHover = RowUnder(pointer.y, PracticeStageCount(screen.reached, screen.selectedArea), StageRowY);
    if (screen.stageHover != 0 && leftClick) screen.selectedStage = screen.stageHover;
  }
  screen.characterHover = 0;
  if (std::abs(pointer.x - kCharacterColumnX) < 85) {
    // Characters follow maxProgress as it stands now, while areas and stages follow the copy taken
    // on entry.
    screen.characterHover = RowUnder(pointer.y, PracticeCharacterCount(maxProgress), StageRowY);
    if (screen.characterHover != 0 && leftClick) screen.selectedCharacter = screen.characterHover;
  }

  int result = 0;
  screen.startHover = std::abs(pointer.x - 450) < 100 && std::abs(pointer.y - 540) < 50;
  if (screen.startHover && leftClick) {
    PlayEffect(kSoundClick);
    result = 1;
  }
  screen.backHover = std::abs(pointer.x - 685) < 100 && std::abs(pointer.y - 540) < 50;
  // A right click goes back from anywhere, and as this test comes last it wins over a start in the
  // same frame.
  if (pointer.rightFrames == 1 || (screen.backHover && leftClick)) {
    PlayEffect(kSoundClick);
    result = -1;
  }
  return result;
}

int PracticeScene() {
  sceneId = kScenePractice;
  PracticeScreen* screen = new PracticeScreen;
  screen->areaHighlightImage = LoadImage("dat\\Image\\Practice\\ButtonOnCS.png");
  screen->areaSelectedImage = LoadImage("dat\\Image\\Practice\\ButtonSelectedCS.png");
  screen->characterHighlightImage = LoadImage("dat\\Image\\Practice\\ButtonOnCha.png");
  screen->characterSelectedImage = LoadImage("dat\\Image\\Practice\\ButtonSelectedCha.png");
  screen->buttonHighlightImage = LoadImage("dat\\Image\\Practice\\ButtonOnSB.png");
  // Keeps the first stage open even when maxProgress is 0.
  screen->reached = std::max(maxProgress, 1);
  practiceScreen = screen;

  while (RunMenuPass(*screen) == 1) {
    StopMusic();
    StartPracticeRun(screen->selectedCharacter);
    int result;
    do {
      // The menu counts characters from 1, RunStage from 0. A result of -1 plays the same stage
      // again without passing through the menu.
      result = RunStage(screen->selectedCharacter - 1, screen->selectedArea, screen->selectedStage, true);
    } while (result == -1);
    if (result == 0) break;  // the window was closed
    // Puts storyProgress back to its values from before the stage, whatever the run wrote there.
    StartPracticeRun(screen->selectedCharacter);
    StartMusic(kMusicOpening);
    sceneId = kScenePractice;
  }

  // practiceBackground is not freed here, since it is loaded once and the next visit draws it
  // again.
  DeleteImage(screen->areaHighlightImage);
  DeleteImage(screen->areaSelectedImage);
  DeleteImage(screen->characterHighlightImage);
  DeleteImage(screen->characterSelectedImage);
  DeleteImage(screen->buttonHighlightImage);
  practiceScreen = nullptr;
  delete screen;
  return kSceneTitle;
}

void DrawPractice() {
  const PracticeScreen& screen = *practiceScreen;
  SetDrawFilter(0);
  SetBlendMode(0, 0);
  DrawImage(0, 0, practiceBackground, 0);
  DrawPracticeLocks(PracticeAreaCount(screen.reached), PracticeStageCount(screen.reached, screen.selectedArea),
                    PracticeCharacterCount(maxProgress));
  // Hovers are drawn before the selections, so on a row that is both, the selection mark lies on
  // top.
  if (screen.areaHover) DrawCentred(kAreaColumnX, AreaRowY(screen.areaHover), screen.areaHighlightImage);
  if (screen.stageHover) DrawCentred(kStageColumnX, StageRowY(screen.stageHover), screen.areaHighlightImage);
  if (screen.characterHover) DrawCentred(kCharacterColumnX, StageRowY(screen.characterHover), screen.characterHighlightImage);
  if (screen.startHover) DrawCentred(450, 540, screen.buttonHighlightImage);
  if (screen.backHover) DrawCentred(685, 540, screen.buttonHighlightImage);
  DrawCentred(kAreaColumnX, AreaRowY(screen.selectedArea), screen.areaSelectedImage);
  DrawCentred(kStageColumnX, StageRowY(screen.selectedStage), screen.areaSelectedImage);
  DrawCentred(kCharacterColumnX, StageRowY(screen.selectedCharacter), screen.characterSelectedImage);
  DrawBlackVeil(ClampOpacity(24 * screen.screenFade));
  EndFrame();
}
