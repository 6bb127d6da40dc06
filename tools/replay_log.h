#pragma once
// The layout of a replay log for `suzukumo --stage AREA-STAGE --input LOG`: the frames before play, the
// play frames found by the search, then the clicks through the results.
#include <string>
#include <vector>

#include "platform/input_log.h"
#include "stage_id.h"

// Fade-in (12), one click that ends a talk without a script, the talk window closing (8).
constexpr int kPrePlayFrames = 21;

struct ReplaySummary {
  StageId id;
  int frames = 0;   // play frames up to the one in which the stage is cleared
  int time = 0;     // substeps
  int hp = 0;
  int score = 0;    // the story score after the results
  bool jets = false;
  std::string origin;  // how the log was made, for its heading
};

// Appends frames to a list of runs, merging identical neighbours.
void AppendFrames(std::vector<InputRun>& runs, const std::vector<FrameInput>& frames);
std::vector<FrameInput> ExpandRuns(const std::vector<InputRun>& runs);

// The whole log: a comment saying what it does, the pre-play frames, play, results and padding.
std::string FormatReplayLog(const ReplaySummary& summary, const std::vector<InputRun>& play);

// The play frames of a replay log: the lines after "# Play." up to the next comment. False with
// `error` set when the file cannot be read or holds no play frames.
bool ReadReplayPlayFrames(const std::string& path, std::vector<FrameInput>& frames, std::string& error);
