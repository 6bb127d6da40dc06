/*
 * Turns an area and stage number into calls on that stage's content.
 */
#include "stage/stage_events.h"

#include <numbers>

#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/player.h"
#include "stage/stage_content.h"

void LateBombardment(int time, const Player& player) {
  // The first bomb comes at substep 72300, since 72000 itself fails the test.
  if (time > 72000 && time % 300 == 0) CreateActor(player.x, player.y - 450, std::numbers::pi / 2, kActorFallingBomb);
}

void LateBombardmentOnly(int time, bool /*practice*/, Player& player) { LateBombardment(time, player); }

void BuildStage(int area, int stage, int characterType) {
  cameraX = -399.999;
  cameraY = -299.999;
  const StageContent* content = FindContent(area, stage);
  // Made active before build runs, so hooks called while the layout is created reach this stage;
  // null replaces the previous content too.
  BeginStageContent(content);
  if (content && content->build) content->build(characterType);
}

void RunStageEvents(int area, int stage, int time, bool practice, Player& player) {
  const StageContent* content = FindContent(area, stage);
  if (content && content->events) content->events(time, practice, player);
}
