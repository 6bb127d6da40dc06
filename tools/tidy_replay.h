#pragma once
// Makes a found replay shorter to read without making it worse: the pointer rests where it was
// while no button is held (nothing reads it then), and presses or jet bursts that the clear does
// not need are dropped one by one.
#include <vector>

#include "platform/input_log.h"

struct ReplayOutcome {
  int result = 0;
  int frames = 0;    // play frames up to the one with the result
  int time = 0;
  int hp = 0;
  int score = 0;     // the story score after the results, when cleared
  bool jets = false;
};

// Plays the frames of play from the stage's start (character 1).
ReplayOutcome PlayFrames(int stage, const std::vector<FrameInput>& frames);

// The tidied frames; they still clear the stage with at least the same score.
std::vector<FrameInput> TidyReplay(int stage, std::vector<FrameInput> frames);
