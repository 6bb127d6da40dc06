/*
 * Finds replay logs by file name, plays one with the game binary and judges the summary it prints.
 * ReplaysIn supplies the cases, ReplayTestName labels them, and the ProgramRun from PlayReplay
 * goes to ExpectClearedStage together with the frame total from LogFrames.
 */
#include "support/replay_cases.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>


void PrintTo(const ReplayCase& replay, std::ostream* out) { *out << replay.log; }

std::vector<ReplayCase> ReplaysIn(const std::string& folder) {
  std::vector<ReplayCase> found;
  if (!std::filesystem::is_directory(folder)) return found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    ReplayCase replay;
    char rest[8] = {};
    // "area2-stage4-character3.log" fills all 4 fields. "area2-stage4.log" stops at "-character"
    // with 2, so the second pattern checks its ending. Literal text after the last conversion
    // would not change sscanf's count; the closing %1s is counted only once ".lo" has matched.
    const int read = std::sscanf(name.c_str(), "area%d-stage%d-character%d.lo%1s", &replay.area, &replay.stage,
                                 &replay.character, rest);
    if (read == 4 || (read == 2 && std::sscanf(name.c_str(), "area%*d-stage%*d.lo%1s", rest) == 1)) {
      if (read == 2) replay.character = 1;
      replay.log = name;
      found.push_back(replay);
    }
  }
  // Directory order is unspecified, so sorting keeps the order of the cases the same everywhere.
  std::sort(found.begin(), found.end(), [](const ReplayCase& a, const ReplayCase& b) { return a.log < b.log; });
  return found;
}

ProgramRun PlayReplay(const ReplayCase& replay, const std::string& logPath) {
  // Removed on return, after the output has been copied into the ProgramRun. The program runs
  // inside it, so a relative logPath would be looked up there.
  ScratchFolder folder;
  const std::string stage = std::to_string(replay.area) + "-" + std::to_string(replay.stage);
  return RunGameBinary({"--headless", "--stage", stage, "--character", std::to_string(replay.character), "--data",
                        std::string(SUZUKUMO_TEST_DATA) + "/replay-data", "--partial-data", "--input", logPath},
                       folder.path);
}

long LogFrames(const std::vector<InputRun>& runs) {
  long frames = 0;
  for (const InputRun& run : runs) frames += static_cast<long>(run.count);
  return frames;
}

std::string ReplayTestName(const testing::TestParamInfo<ReplayCase>& param) {
  std::string name = "Area" + std::to_string(param.param.area) + "Stage" + std::to_string(param.param.stage);
  if (param.param.character != 1) name += "Character" + std::to_string(param.param.character);
  return name;
}

void ExpectClearedStage(const ReplayCase& replay, const ProgramRun& run, long logFrames) {
  // Without a clean exit the summary means nothing, so the other checks are skipped; the caller
  // still continues.
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(JsonNumber(run.output, "result"), 1) << run.output;
  EXPECT_EQ(JsonNumber(run.output, "area"), replay.area) << run.output;
  EXPECT_EQ(JsonNumber(run.output, "stage"), replay.stage) << run.output;
  EXPECT_GT(JsonNumber(run.output, "hp"), 0) << run.output;
  EXPECT_GE(JsonNumber(run.output, "score"), replay.stage == 4 ? 5000 : 1000) << run.output;
  // For a log of 600 frames, 600 passes and 601 fails.
  EXPECT_LT(JsonNumber(run.output, "frames"), logFrames + 1) << run.output;
}
