#pragma once
// The moves the replay search tries: a few frames of jets, optionally with a flick of one bar to a
// new angle in the drag style (press on the bar, drag the pointer to the new direction, let go;
// the bar then turns on by itself until it points there).
#include <random>
#include <vector>

#include "platform/input_log.h"

struct StageState;

struct MoveOptions {
  bool jets = true;            // may fire the jets (losing the no-jet bonus)
  double jetChance = 0.6;      // of a move firing some jet, when jets are allowed
  double barRange = 450.0;     // bars this far from the ball may be turned
  double turnChance = 0.5;
};

// One move from the world as it stands: its frames, whose pointer starts at `pointer`.
std::vector<FrameInput> RandomMove(std::mt19937& random, const MoveOptions& options, FrameInput pointer);
