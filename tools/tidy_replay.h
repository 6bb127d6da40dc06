#pragma once
// Plays found frames again, and makes a found replay shorter to read without making it worse: the
// pointer rests where it was while no button is held (nothing reads it then), and presses or jet
// bursts that the clear does not need are dropped one by one.
#include <string>
#include <vector>

#include "platform/input_log.h"
#include "stage_id.h"

struct StageState;

struct ReplayOutcome {
  int result = 0;
  int frames = 0;    // play frames up to the one with the result
  int time = 0;
  int hp = 0;
  int score = 0;     // the story score after the results, when cleared
  bool jets = false;
};

// The story score the results would leave: the sweets eaten so far plus the clear's points.
int FinalScore(const StageState& stage);
// Plays the frames of play from the stage's start.
ReplayOutcome PlayFrames(const StageId& id, const std::vector<FrameInput>& frames);

// The tidied frames; they still clear the stage with at least the same score.
std::vector<FrameInput> TidyReplay(const StageId& id, std::vector<FrameInput> frames);

// Plays found frames again and, when they clear the stage, writes them as a replay log at `path`
// (play up to the clear, `origin` in its heading) and says so. False, said on standard error after
// `tool`'s name, when they do not clear.
bool WriteFoundReplay(const std::string& tool, const StageId& id, const std::vector<FrameInput>& frames,
                      const std::string& origin, const std::string& path);
