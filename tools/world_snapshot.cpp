/*
 * Copies the live block and actor lists, the player and the related globals into a WorldSnapshot,
 * and later rebuilds the world from it. Restoring allocates new nodes, so pointers into the old
 * lists go stale; the saved addresses serve as keys that lead from an old node to its replacement.
 * The snapshot is only read, and the world gets copies of its nodes.
 */
#include "world_snapshot.h"

#include "shell/camera.h"
#include "shell/effects.h"
#include "shell/story_progress.h"
#include "stage/block_index.h"
#include "stage/stage_state.h"

WorldSnapshot TakeSnapshot(const StageState& stage) {
  WorldSnapshot snapshot;
  for (const Block* block = blocks.head; block; block = block->next) {
    snapshot.blocks.push_back(*block);
    // The address goes in at the same index as the copy, and RestoreSnapshot relies on that
    // pairing.
    snapshot.blockAddresses.push_back(block);
  }
  for (const Actor* actor = actors.head; actor; actor = actor->next) {
    snapshot.actors.push_back(*actor);
    snapshot.actorAddresses.push_back(actor);
  }
  snapshot.content = SaveContentState(stage.area, stage.stage);
  snapshot.player = *stage.player;
  snapshot.time = stage.time;
  snapshot.cameraX = cameraX;
  snapshot.cameraY = cameraY;
  snapshot.followX = followX;
  snapshot.followY = followY;
  snapshot.techUsed = techUsed;
  snapshot.blockGrabbed = blockGrabbed;
  snapshot.score = storyProgress.score;
  if (keyState) snapshot.keys = *keyState;
  if (pointerState) snapshot.pointer = *pointerState;
  return snapshot;
}

void RestoreSnapshot(StageState& stage, const WorldSnapshot& snapshot) {
  RemoveAllEffects();
  RemoveAllActors();
  RemoveAllBlocks();
  PointerRemap remap;
  for (size_t i = 0; i < snapshot.blocks.size(); ++i) {
    Block* block = new Block(snapshot.blocks[i]);
    AppendNode(blocks, block);
    remap.blocks[snapshot.blockAddresses[i]] = block;
  }
  // The block list was rebuilt by hand, so the block index is told before anything further is
  // restored.
  NoteBlockListChanged();
  for (size_t i = 0; i < snapshot.actors.size(); ++i) {
    Actor* actor = new Actor(snapshot.actors[i]);
    AppendNode(actors, actor);
    remap.actors[snapshot.actorAddresses[i]] = actor;
  }
  // This has to follow both loops, since remap must already hold the new blocks and actors by
  // then.
  if (snapshot.content.restore) snapshot.content.restore(remap);
  *stage.player = snapshot.player;
  stage.time = snapshot.time;
  cameraX = snapshot.cameraX;
  cameraY = snapshot.cameraY;
  // The offsets are not saved but derived from the camera, truncated before the sign is turned:
  // cameraX 12.7 gives -12.
  cameraOffsetX = -static_cast<int>(cameraX);
  cameraOffsetY = -static_cast<int>(cameraY);
  followX = snapshot.followX;
  followY = snapshot.followY;
  techUsed = snapshot.techUsed;
  blockGrabbed = snapshot.blockGrabbed;
  storyProgress.score = snapshot.score;
  if (keyState) *keyState = snapshot.keys;
  if (pointerState) *pointerState = snapshot.pointer;
}
