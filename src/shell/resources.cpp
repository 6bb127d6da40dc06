/*
 * Loads the pictures that scenes share and draws the pointer from them. LoadPointerImages fills
 * the handles that DrawPointer picks from by pointerIndex, so it must run before the first pointer
 * is drawn.
 */
#include "shell/resources.h"

#include "frontend/practice_menu.h"
#include "frontend/sound_bank.h"
#include "platform/images.h"
#include "platform/screen.h"
#include "shell/input_state.h"
#include "stage/blocks.h"
#include "stage/effects.h"
#include "stage/item_images.h"
#include "stage/stage_drawing.h"
#include "story/portraits.h"

int pointerIndex = 0;
// The handles stay -1 until LoadPointerImages runs.
int pointerImages[4] = {-1, -1, -1, -1};
int loadingImage = -1;

void LoadPointerImages() {
  // Index 0 is the menus' pointer, index 1 the heroine's in a stage: the same picture, two handles.
  pointerImages[0] = LoadImage("dat\\Image\\Player\\Suzu\\pointer.png");
  pointerImages[1] = LoadImage("dat\\Image\\Player\\Suzu\\pointer.png");
  pointerImages[2] = LoadImage("dat\\Image\\Player\\SuzuMale\\pointer.png");
  pointerImages[3] = LoadImage("dat\\Image\\Player\\Choro\\pointer.png");
}

void ShowLoadingPicture() {
  loadingImage = LoadImage("dat\\Image\\NowLoading.png");
  DrawImage(0, 0, loadingImage, 0);
  FlipScreen();
}

void LoadLongLivedResources() {
  LoadEffectImages();
  LoadItemImages();
  LoadPointerImages();
  LoadBlockImages();
  LoadPracticeImages();
  LoadBackgrounds();
  LoadPortraits();
  LoadAllEffects();
}

void DrawPointer() {
  // Draws nothing without a pointer state, and keeps the index inside the four handles.
  if (!pointerState || pointerIndex < 0 || pointerIndex > 3) return;
  // The blend mode outlasts a draw call, so one left by earlier drawing would also apply to the
  // pointer.
  SetBlendMode(0, 0);
  DrawImageRotated(pointerState->x, pointerState->y, 1.0, 0.0, pointerImages[pointerIndex], 1, 0);
}
