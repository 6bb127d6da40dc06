#include "world_snapshot.h"

#include "shell/camera.h"
#include "shell/effects.h"
#include "shell/story_progress.h"
#include "stage/stage_state.h"

WorldSnapshot TakeSnapshot(const StageState& stage) {
  WorldSnapshot snapshot;
  for (const Block* block = blocks.head; block; block = block->next) snapshot.blocks.push_back(*block);
  for (const Actor* actor = actors.head; actor; actor = actor->next) snapshot.actors.push_back(*actor);
  snapshot.player = *stage.player;
  snapshot.time = stage.time;
  snapshot.cameraX = cameraX;
  snapshot.cameraY = cameraY;
  snapshot.followX = followX;
  snapshot.followY = followY;
  snapshot.techUsed = techUsed;
  snapshot.blockGrabbed = blockGrabbed;
  snapshot.score = storyProgress.score;
  return snapshot;
}

void RestoreSnapshot(StageState& stage, const WorldSnapshot& snapshot) {
  RemoveAllEffects();
  RemoveAllActors();
  RemoveAllBlocks();
  for (const Block& block : snapshot.blocks) AppendNode(blocks, new Block(block));
  for (const Actor& actor : snapshot.actors) AppendNode(actors, new Actor(actor));
  *stage.player = snapshot.player;
  stage.time = snapshot.time;
  cameraX = snapshot.cameraX;
  cameraY = snapshot.cameraY;
  cameraOffsetX = -static_cast<int>(cameraX);
  cameraOffsetY = -static_cast<int>(cameraY);
  followX = snapshot.followX;
  followY = snapshot.followY;
  techUsed = snapshot.techUsed;
  blockGrabbed = snapshot.blockGrabbed;
  storyProgress.score = snapshot.score;
}
