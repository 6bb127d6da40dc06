/*
 * Fills two global tables of picture handles that drawing code can read. The common table is
 * loaded in one go, and its goal pictures can be reloaded alone. The boss table is filled for one
 * area at a time and emptied as a whole, with 0 marking a free entry.
 */
#include "stage/item_images.h"

#include <string>

#include "platform/images.h"

ItemImages itemImages;
BossImages bossImages;
int goalPictureIndex = 0;

namespace {

int LoadItem(const char* file) { return LoadImage((std::string("dat\\Image\\Game\\Item\\") + file).c_str()); }

// The file is one row of `count` square cells; `handles` must have room for that many.
void LoadItemGrid(const char* file, int count, int size, int* handles) {
  LoadImageGrid((std::string("dat\\Image\\Game\\Item\\") + file).c_str(), count, count, 1, size, size, handles);
}

// Resetting to 0 lets the same entry be freed again without a second delete.
void Free(int& handle) {
  if (handle != 0) DeleteImage(handle);
  handle = 0;
}

}  // namespace

void LoadItemImages() {
  LoadItemGrid("Okashi.png", 2, 32, itemImages.sweet);
  LoadItemGrid("wind.png", 5, 64, itemImages.wind);
  itemImages.bullet = LoadItem("Bullet1.png");
  itemImages.largeBullet = LoadItem("Bullet6-3.png");
  LoadItemGrid("Bomb1.png", 2, 32, itemImages.bomb);
  itemImages.fish = LoadItem("Fish1.png");
  LoadGoalImages();
  itemImages.crate = LoadItem("Block1.png");
  itemImages.breakableCrate = LoadItem("Block0.png");
  itemImages.water[0] = LoadItem("WaterLarge1.png");
  itemImages.water[1] = LoadItem("WaterLarge2.png");
  itemImages.playerShot = LoadItem("PlayerBullet.png");
}

void LoadGoalImages() {
  // Deletes the old handles first, since the loads below overwrite them; on the first call they
  // are still -1.
  for (int& goal : itemImages.goal) DeleteImage(goal);
  itemImages.goal[0] = LoadItem("Goal.png");
  itemImages.goal[1] = LoadItem("Goalm.png");
  itemImages.goal[2] = LoadItem("Goalh.png");
}

void LoadStageItemImages(int area, int stage) {
  if (stage != 4) return;
  // Entries are overwritten without a delete, so FreeStageItemImages has to run before the same
  // area is loaded again, or the old handles are lost.
  BossImages& b = bossImages;
  switch (area) {
    case 1:
      b.bigRock = LoadItem("BigRock.png");
      b.smallRock = LoadItem("SmallRock.png");
      b.area1Boss = LoadItem("Stage1boss.png");
      break;
    case 2:
      b.area2Boss = LoadItem("Stage2EnemyWeak.png");
      break;
    case 3:
      b.area3Boss = LoadItem("Stage3Enemy.png");
      b.waterBomb = LoadItem("WaterBomb.png");
      break;
    case 4:
      b.area4Boss = LoadItem("Stage4EnemyWeak.png");
      // These cells are 128 by 64, so the helper for square cells does not fit.
      LoadImageGrid("dat\\Image\\Game\\Item\\Stage4Bullet1.png", 2, 2, 1, 128, 64, b.area4Shot);
      break;
    case 5:
      b.area5Boss = LoadItem("Stage5Enemy.png");
      break;
    case 6:
      b.area6Boss = LoadItem("Stage6EnemyWeak.png");
      b.missile = LoadItem("Stage6Missile.png");
      break;
    case 7:
      b.area7Boss = LoadItem("Stage7Enemy.png");
      break;
    case 8:
      b.area8Boss = LoadItem("Stage8Enemy1.png");
      b.area8Part = LoadItem("Stage8Enemy2.png");
      b.area8Attack = LoadItem("Stage8Enemy1Atk.png");
      b.area8Shot = LoadItem("Stage8Enemy3Atk.png");
      break;
    default:
      break;
  }
}

void FreeStageItemImages() {
  BossImages& b = bossImages;
  // Goes through the handles of all areas, so it need not know which one was loaded. A picture
  // added to BossImages must be added here too, or it is not released.
  for (int* handle : {&b.bigRock, &b.smallRock, &b.area1Boss, &b.area2Boss, &b.area3Boss, &b.waterBomb, &b.area4Boss,
                      &b.area4Shot[0], &b.area4Shot[1], &b.area5Boss, &b.area6Boss, &b.missile, &b.area7Boss,
                      &b.area8Boss, &b.area8Part, &b.area8Attack, &b.area8Shot}) {
    Free(*handle);
  }
}
