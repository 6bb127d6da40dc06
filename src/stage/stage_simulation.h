#pragma once
// The stage's world without pictures, sound, talk or phases: built as play begins and advanced one
// frame of input at a time, exactly as play advances it. Tests, the benchmark and the replay search
// drive stages through here.
#include "platform/input_log.h"

struct AssistSettings;
struct StageState;
struct KeyState;
struct PointerState;

// One play frame's world update: the jets from the frame's keys, then ten substeps. Returns the
// first non-zero result of a substep, or 0. A slowed world (the stage's gameSpeed below 100) runs
// fewer substeps a frame and its jets once every ten substeps, so that a world frame stays what it
// is at full speed, only spread over more frames.
int AdvancePlayFrame(StageState& stage, const KeyState& keys, const PointerState& pointer, bool practice);
// The keys the jets see when they last ran `frames` frames ago: a key that went down since then
// counts as just pressed (1), so that a tap between two world frames is not lost.
KeyState WorldKeys(const KeyState& keys, int frames);

// Puts the assists into the stage and its player: the world's speed, the energy, the damage.
void ApplyAssists(StageState& stage, const AssistSettings& assists);

// Builds the stage (route = characterType - 1) with its clock at 0 and fresh input records. The
// stage's events see `practice` (true: as in practice and --stage, false: as in the story).
StageState* StartSimulation(int characterType, int area, int stage, bool practice = true);
// Applies one frame of input to the input records and advances the world.
int SimulateFrame(StageState& stage, const FrameInput& input);
// Frees the stage and empties every list.
void EndSimulation(StageState* stage);
