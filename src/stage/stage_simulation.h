#pragma once
// The stage's world without pictures, sound, talk or phases: built as play begins and advanced one
// frame of input at a time, exactly as play advances it. Tests, the benchmark and the replay search
// drive stages through here.
#include "platform/input_log.h"

struct StageState;
struct KeyState;
struct PointerState;

// One play frame's world update: the jets from the frame's keys, then ten substeps. Returns the
// first non-zero result of a substep, or 0.
int AdvancePlayFrame(StageState& stage, const KeyState& keys, const PointerState& pointer, bool practice);

// Builds the stage (route = characterType - 1) with its clock at 0 and fresh input records.
StageState* StartSimulation(int characterType, int area, int stage);
// Applies one frame of input to the input records and advances the world, as practice plays it
// unless the story's rules were asked for.
int SimulateFrame(StageState& stage, const FrameInput& input);
// Whether SimulateFrame plays as practice (the default) or as the story mode; a stage's script may
// tell the two apart.
void SetSimulatedPractice(bool practice);
// Frees the stage and empties every list.
void EndSimulation(StageState* stage);
