/*
 * Advances a stage's world by one frame of input, both for the stage loop and for runs without a
 * screen. StartSimulation builds a stage and points the global input records at the ones kept
 * here, SimulateFrame feeds them and calls AdvancePlayFrame, and EndSimulation takes it all down.
 * The records and the practice flag are shared, so only one simulation can run at a time.
 */
#include "stage/stage_simulation.h"

#include "platform/input.h"
#include "shell/assist_settings.h"
#include "shell/effects.h"
#include "shell/input_state.h"
#include "shell/sound_bank.h"
#include "shell/story_progress.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/clock_warning.h"
#include "stage/stage_content.h"
#include "stage/stage_events.h"
#include "stage/stage_state.h"
#include "stage/stage_world.h"

namespace {

PointerState simulatedPointer;
KeyState simulatedKeys;
bool simulatedPractice = true;

}  // namespace

KeyState WorldKeys(const KeyState& keys, int frames) {
  // With frames at 3, counters 1 to 3 become 1, a fresh press, while 4 stays 4; zero and negative
  // counters pass unchanged.
  auto world = [frames](int counter) { return counter > 0 && counter <= frames ? 1 : counter; };
  KeyState seen = keys;
  seen.left = world(keys.left);
  seen.down = world(keys.down);
  seen.right = world(keys.right);
  seen.up = world(keys.up);
  seen.escape = world(keys.escape);
  seen.space = world(keys.space);
  return seen;
}

void ApplyAssists(StageState& stage, const AssistSettings& assists) {
  stage.gameSpeed = assists.gameSpeed;
  stage.player->unlimitedEnergy = assists.unlimitedEnergy;
  stage.player->noDamage = assists.noDamage;
  stage.assisted = AnyAssist(assists);
}

int AdvancePlayFrame(StageState& stage, const KeyState& keys, const PointerState& pointer, bool practice) {
  int result = 0;
  const int before = stage.time;
  if (stage.gameSpeed >= 100) {
    // Full speed: the jets, then ten substeps, every frame.
    PlayerControl(*stage.player, keys);
    for (int k = 0; k < kSubstepsPerFrame && result == 0; ++k) result = RunPlaySubstep(stage, pointer, practice);
    SoundClockWarning(stage.stage, before, stage.time);
    return result;
  }
  stage.substepCarry += kSubstepsPerFrame * stage.gameSpeed;
  // At gameSpeed 75, 750 gives 7 substeps and carries 50; the next frame's 800 gives 8 and carries
  // 0.
  const int substeps = stage.substepCarry / 100;
  stage.substepCarry %= 100;
  stage.framesSinceControl += 1;
  for (int k = 0; k < substeps && result == 0; ++k) {
    // A slowed frame can reach a multiple of ten midway or not at all, so the test sits inside the
    // loop and the jets keep their place in world time.
    if (stage.time % kSubstepsPerFrame == 0) {
      PlayerControl(*stage.player, WorldKeys(keys, stage.framesSinceControl));
      stage.framesSinceControl = 0;
    }
    result = RunPlaySubstep(stage, pointer, practice);
  }
  SoundClockWarning(stage.stage, before, stage.time);
  return result;
}

StageState* StartSimulation(int characterType, int area, int stage, bool practice) {
  simulatedPractice = practice;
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

void EndSimulation(StageState* stage) {
  // Only records still pointing here are let go; ones installed since by other code stay.
  if (keyState == &simulatedKeys) keyState = nullptr;
  if (pointerState == &simulatedPointer) pointerState = nullptr;
  RemoveAllEffects();
  // The actors go while the content is still active, so that its actorRemoved hook can still be
  // reached.
  RemoveAllActors();
  RemoveAllBlocks();
  EndStageContent();
  if (currentStage == stage) currentStage = nullptr;
  if (stage) delete stage->player;
  delete stage;
}
