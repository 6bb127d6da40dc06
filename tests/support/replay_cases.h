#pragma once
// The committed input logs that clear a stage (tests/replays and its human/ folder): finding them
// by name, playing one with the real program, and naming the test of each.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input_log.h"
#include "support/test_support.h"

struct ReplayCase {
  int area = 0;
  int stage = 0;
  int character = 1;
  std::string log;  // the file name in its folder
};

void PrintTo(const ReplayCase& replay, std::ostream* out);

// Every log in `folder` named areaA-stageS.log (the heroine) or areaA-stageS-characterC.log, by
// name; none when the folder is missing.
std::vector<ReplayCase> ReplaysIn(const std::string& folder);

// Plays the log headless with the real program against the replays' pack (no dialogue, so every
// talk ends on its first click), in a scratch folder.
ProgramRun PlayReplay(const ReplayCase& replay, const std::string& logPath);

// Frames a parsed log asks for in all.
long LogFrames(const std::vector<InputRun>& runs);

// The run of a replay cleared its stage with health left, its results were clicked through (the
// clear's points are in the score), and the program ended by itself, not because the log of
// `logFrames` frames ran out (the loading picture is one frame more than the log's).
void ExpectClearedStage(const ReplayCase& replay, const ProgramRun& run, long logFrames);

// "Area2Stage4Character3": the name of a replay's test.
std::string ReplayTestName(const testing::TestParamInfo<ReplayCase>& param);
