#include "stage/stage_events.h"

#include <numbers>

#include "content/area1.h"
#include "stage/actors.h"
#include "stage/camera.h"
#include "stage/player.h"

void LateBombardment(int time, const Player& player) {
  if (time > 72000 && time % 300 == 0) CreateActor(player.x, player.y - 450, std::numbers::pi / 2, kActorFallingBomb);
}

void BuildStage(int area, int stage, int characterType) {
  cameraX = -399.999;
  cameraY = -299.999;
  if (area == 1) {
    switch (stage) {
      case 1: BuildArea1Stage1(characterType); break;
      case 2: BuildArea1Stage2(characterType); break;
      case 3: BuildArea1Stage3(characterType); break;
      case 4: BuildArea1BossStage(characterType); break;
      default: break;
    }
  }
}

void RunStageEvents(int area, int stage, int time, bool /*practice*/, Player& player) {
  if (area == 1) {
    switch (stage) {
      case 1: UpdateArea1Stage1(time, player); break;
      case 2: UpdateArea1Stage2(time, player); break;
      case 3: LateBombardment(time, player); break;
      case 4: UpdateArea1Boss(time); break;
      default: break;
    }
    return;
  }
  // Stages whose whole script is the late bombardment.
  const bool bombardmentOnly = (area == 4 && stage <= 3) || (area == 5 && stage == 2) ||
                               (area == 7 && stage <= 2) || (area == 8 && stage == 3);
  if (bombardmentOnly) LateBombardment(time, player);
}
