#pragma once
// Pictures of the actors: the common ones loaded at start-up and each boss stage's own, loaded when
// the stage starts and released when it ends.

struct ItemImages {
  int sweet[2] = {-1, -1};
  int wind[5] = {-1, -1, -1, -1, -1};
  int bullet = -1;
  int largeBullet = -1;
  int bomb[2] = {-1, -1};
  int fish = -1;
  int goal[3] = {-1, -1, -1};
  int crate = -1;
  int breakableCrate = -1;
  int water[2] = {-1, -1};
  int playerShot = -1;
};

// Boss stage pictures; 0 when not loaded.
struct BossImages {
  int bigRock = 0, smallRock = 0, area1Boss = 0;
  int area2Boss = 0;
  int area3Boss = 0, waterBomb = 0;
  int area4Boss = 0, area4Shot[2] = {0, 0};
  int area5Boss = 0;
  int area6Boss = 0, missile = 0;
  int area7Boss = 0;
  int area8Boss = 0, area8Part = 0, area8Attack = 0, area8Shot = 0;
};

extern ItemImages itemImages;
extern BossImages bossImages;
// Which goal picture the running stage shows: characterType - 1, type 4 using 0.
extern int goalPictureIndex;

void LoadItemImages();
// (Re)loads the goal pictures, which carry a word: at start-up and after the language changes.
void LoadGoalImages();
// Loads the boss pictures of (area, stage); only boss stages (stage 4) have any.
void LoadStageItemImages(int area, int stage);
void FreeStageItemImages();
