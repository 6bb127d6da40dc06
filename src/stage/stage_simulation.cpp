#include "stage/stage_simulation.h"

#include "platform/input.h"
#include "shell/effects.h"
#include "shell/input_state.h"
#include "shell/sound_bank.h"
#include "shell/story_progress.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/stage_content.h"
#include "stage/stage_events.h"
#include "stage/stage_state.h"
#include "stage/stage_world.h"

namespace {

PointerState simulatedPointer;
KeyState simulatedKeys;
bool simulatedPractice = true;

}  // namespace

int AdvancePlayFrame(StageState& stage, const KeyState& keys, const PointerState& pointer, bool practice) {
  PlayerControl(*stage.player, keys);
  int result = 0;
  for (int k = 0; k < kSubstepsPerFrame && result == 0; ++k) result = RunPlaySubstep(stage, pointer, practice);
  return result;
}

StageState* StartSimulation(int characterType, int area, int stage) {
  storyProgress = StoryProgress{area, stage, characterType - 1, 0};
  techUsed = false;
  blockGrabbed = false;
  jetToneSlot = -1;
  auto* state = new StageState;
  state->characterType = characterType;
  state->area = area;
  state->stage = stage;
  state->player = new Player;
  InitPlayer(*state->player, characterType);
  currentStage = state;
  BuildStage(area, stage, characterType);
  simulatedPointer = PointerState{};
  simulatedKeys = KeyState{};
  // The camera reads the up key through the global records.
  keyState = &simulatedKeys;
  pointerState = &simulatedPointer;
  return state;
}

int SimulateFrame(StageState& stage, const FrameInput& input) {
  char table[256];
  KeyTableFromBits(input.keys, table);
  AdvanceInputRecords(simulatedPointer, simulatedKeys, input.x, input.y, input.buttons, table);
  return AdvancePlayFrame(stage, simulatedKeys, simulatedPointer, simulatedPractice);
}

void SetSimulatedPractice(bool practice) { simulatedPractice = practice; }

void EndSimulation(StageState* stage) {
  if (keyState == &simulatedKeys) keyState = nullptr;
  if (pointerState == &simulatedPointer) pointerState = nullptr;
  RemoveAllEffects();
  RemoveAllActors();
  RemoveAllBlocks();
  EndStageContent();
  if (currentStage == stage) currentStage = nullptr;
  if (stage) delete stage->player;
  delete stage;
}
