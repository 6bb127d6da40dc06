/*
 * Splits start-up loading into two calls: the first presents a single frame, the second runs the
 * loaders for effects, items, pointer, blocks, practice menu, portraits and sounds, with no
 * drawing in between.
 */
#include "game/resources.h"

#include "frontend/practice_menu.h"
#include "platform/images.h"
#include "platform/screen.h"
#include "shell/effects.h"
#include "shell/pointer.h"
#include "shell/sound_bank.h"
#include "stage/blocks.h"
#include "stage/item_images.h"
#include "stage/stage_drawing.h"
#include "story/portraits.h"

int loadingImage = -1;

void ShowLoadingPicture() {
  loadingImage = LoadImage(kLoadingPicture);
  DrawImage(0, 0, loadingImage, 0);
  FlipScreen();
}

void LoadLongLivedResources() {
  LoadEffectImages();
  LoadItemImages();
  LoadPointerImages();
  LoadBlockImages();
  LoadPracticeImages();
  ForgetBackgrounds();
  LoadPortraits();
  LoadAllEffects();
}
