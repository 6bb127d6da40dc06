// The committed replays, played by the real program: each clears its area 1 stage with the heroine.
// They are the proof that the stages can be won, and they break when a change to the world's rules
// changes how a stage plays.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/input_log.h"
#include "support/test_support.h"

namespace {

struct ReplayCase {
  int stage;
  const char* log;
};

void PrintTo(const ReplayCase& replay, std::ostream* out) { *out << replay.log; }

class Replay : public testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, ClearsTheStageWithTheHeroine) {
  const ReplayCase& replay = GetParam();
  const std::string logPath = std::string(SUZUKUMO_REPLAYS) + "/" + replay.log;
  std::vector<InputRun> runs;
  std::string error;
  ASSERT_TRUE(ParseInputLog(ReadFile(logPath), runs, error)) << logPath << ": " << error;
  long logFrames = 0;
  for (const InputRun& run : runs) logFrames += static_cast<long>(run.count);
  ASSERT_GT(logFrames, 0) << logPath;

  ScratchFolder folder;
  const std::string stage = "1-" + std::to_string(replay.stage);
  const ProgramRun run = RunGameBinary({"--headless", "--stage", stage, "--character", "1", "--data",
                                        std::string(SUZUKUMO_TEST_DATA) + "/replay-data", "--input", logPath},
                                       folder.path);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(JsonNumber(run.output, "result"), 1) << run.output;
  EXPECT_EQ(JsonNumber(run.output, "area"), 1) << run.output;
  EXPECT_EQ(JsonNumber(run.output, "stage"), replay.stage) << run.output;
  EXPECT_GT(JsonNumber(run.output, "hp"), 0) << run.output;
  // The boss stage is cleared by the stage clock alone, 75 seconds in.
  if (replay.stage == 4) EXPECT_EQ(JsonNumber(run.output, "time"), 45000) << run.output;
  else EXPECT_GT(JsonNumber(run.output, "time"), 0) << run.output;
  // The results were clicked through: the clear's points are in the score.
  EXPECT_GE(JsonNumber(run.output, "score"), replay.stage == 4 ? 5000 : 1000) << run.output;
  // The program ended by itself after the results, not because the log ran out (the loading
  // picture is one frame more than the log's).
  EXPECT_LT(JsonNumber(run.output, "frames"), logFrames + 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Area1, Replay,
                         testing::Values(ReplayCase{1, "area1-stage1.log"}, ReplayCase{2, "area1-stage2.log"},
                                         ReplayCase{3, "area1-stage3.log"}, ReplayCase{4, "area1-stage4.log"}),
                         [](const testing::TestParamInfo<ReplayCase>& param) {
                           return "Stage" + std::to_string(param.param.stage);
                         });

}  // namespace
