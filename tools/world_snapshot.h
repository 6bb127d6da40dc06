#pragma once
// A copy of everything the stage's world depends on, so that a search can go back to a moment of
// play and try other input from there. Effects are left out: they only draw.
#include <vector>

#include "content_state.h"
#include "shell/input_state.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"

struct StageState;

struct WorldSnapshot {
  std::vector<Block> blocks;
  std::vector<Actor> actors;
  Player player;
  int time = 0;
  double cameraX = 0.0, cameraY = 0.0;
  bool followX = false, followY = false;
  bool techUsed = false;
  bool blockGrabbed = false;
  int score = 0;
  // The held-frame counters: scripts and jets read how long a key has been held.
  KeyState keys;
  PointerState pointer;
  // The addresses the actors and blocks had, in list order, and the boss record of the stage.
  std::vector<const Actor*> actorAddresses;
  std::vector<const Block*> blockAddresses;
  ContentState content;
};

WorldSnapshot TakeSnapshot(const StageState& stage);
// Puts the world back as it was; the lists are rebuilt in their old order.
void RestoreSnapshot(StageState& stage, const WorldSnapshot& snapshot);
