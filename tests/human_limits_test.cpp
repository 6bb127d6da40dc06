// The limits of a person's hands (tools/human_model.h): the checker on hand-made logs, each limit
// broken once beside a clean log, and the committed human replays (tests/replays/human), each of
// which keeps to the limits and clears its stage with the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "human_limits.h"
#include "platform/input_log.h"
#include "support/replay_cases.h"
#include "support/test_support.h"

namespace {

struct LimitCase {
  const char* name;
  const char* log;
  long frame;  // the first frame that breaks a limit, 0 for none
  const char* rule;
};

void PrintTo(const LimitCase& limit, std::ostream* out) { *out << limit.name; }

const LimitCase kLimitCases[] = {
    // Three aimed presses a second, keys tapped in turn, the pointer at full speed: all allowed.
    {"clean", "10 400 300 0 0\n6 445 300 1 0\n14 490 300 0 0\n6 490 300 1 0\n14 490 300 0 0\n6 490 300 1 0\n"
              "54 490 300 0 0\n6 490 300 1 0\n3 490 300 0 1\n3 490 300 0 0\n3 490 300 0 1\n3 490 300 0 5\n"
              "3 490 300 0 6\n3 490 300 0 2\n3 490 300 0 0\n",
     0, ""},
    {"pointer too fast", "10 400 300 0 0\n1 432 332 0 0\n", 11, "pointer moved 45 px"},
    {"short press", "10 400 300 0 0\n5 400 300 1 0\n10 400 300 0 0\n", 16, "left button released after 5"},
    {"short right press", "10 400 300 0 0\n2 400 300 2 0\n10 400 300 0 0\n", 13, "right button released after 2"},
    {"presses too close", "10 400 300 0 0\n6 400 300 1 0\n5 400 300 0 0\n6 400 300 1 0\n", 22,
     "left button pressed again after an up of 5"},
    {"four presses in a second", "6 400 300 1 0\n14 400 300 0 0\n6 400 300 1 0\n14 400 300 0 0\n6 400 300 1 0\n"
                                 "13 400 300 0 0\n6 400 300 1 0\n",
     60, "left button starts one of 4 presses"},
    {"short key", "10 400 300 0 0\n2 400 300 0 4\n10 400 300 0 0\n", 13, "right key released after 2"},
    {"key tapped again too soon", "10 400 300 0 0\n3 400 300 0 1\n2 400 300 0 0\n3 400 300 0 1\n", 16,
     "left key pressed again after an up of 2"},
    {"seven keys in a second", "3 400 300 0 1\n3 400 300 0 0\n3 400 300 0 1\n3 400 300 0 0\n3 400 300 0 1\n"
                               "3 400 300 0 0\n3 400 300 0 1\n3 400 300 0 0\n3 400 300 0 7\n",
     25, "right key starts one of 7 presses"},
};

class HumanLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(HumanLimits, NamesTheFirstFrameThatBreaksALimit) {
  const LimitCase& limit = GetParam();
  std::vector<InputRun> runs;
  std::string error;
  ASSERT_TRUE(ParseInputLog(limit.log, runs, error)) << error;
  const LimitBreak found = CheckHumanLimits(runs);
  EXPECT_EQ(found.found, limit.frame != 0) << found.rule;
  EXPECT_EQ(found.frame, limit.frame) << found.rule;
  EXPECT_NE(found.rule.find(limit.rule), std::string::npos) << found.rule;
}

INSTANTIATE_TEST_SUITE_P(Logs, HumanLimits, testing::ValuesIn(kLimitCases),
                         [](const testing::TestParamInfo<LimitCase>& param) {
                           std::string name = param.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// A run line asking for a huge count is one line of work, not billions of frames.
TEST(HumanLimitsLongLog, ALongIdleRunIsCheckedWithoutPlayingItOut) {
  std::vector<InputRun> runs;
  std::string error;
  ASSERT_TRUE(ParseInputLog("2147483647 400 300 0 0\n1 400 300 1 0\n", runs, error)) << error;
  EXPECT_FALSE(CheckHumanLimits(runs).found);  // a press the log ends under counts as long enough
}

// The general player is built beside the archive tool.
std::string HumanPlayerBinary() {
  return (std::filesystem::path(MASR_BINARY).parent_path() / "human_player").string();
}

// A short run of the general player: it reports in one JSON line, and the log it records keeps to
// the limits, from the press that ends the opening talk to the last frame.
TEST(HumanPlayer, ASeededRunReportsAndKeepsToTheLimits) {
  ScratchFolder folder;
  const std::string log = folder.path + "/run.log";
  const ProgramRun run = RunProgram(HumanPlayerBinary(), {"--stage", "1-1", "--seed", "3", "--frames", "180", "--record", log},
                                    folder.path, CurrentEnvironment());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(JsonNumber(run.output, "result"), 0) << run.output;
  EXPECT_EQ(JsonNumber(run.output, "time"), 1800) << run.output;
  EXPECT_EQ(JsonNumber(run.output, "frames"), 180) << run.output;
  EXPECT_GT(JsonNumber(run.output, "hp"), 0) << run.output;
  std::vector<InputRun> runs;
  std::string error;
  ASSERT_TRUE(ParseInputLog(ReadFile(log), runs, error)) << error;
  const LimitBreak broken = CheckHumanLimits(runs);
  EXPECT_FALSE(broken.found) << "frame " << broken.frame << ": " << broken.rule;
  // The same seed plays the same run.
  const ProgramRun again = RunProgram(HumanPlayerBinary(), {"--stage", "1-1", "--seed", "3", "--frames", "180"},
                                      folder.path, CurrentEnvironment());
  EXPECT_EQ(JsonField(again.output, "hp"), JsonField(run.output, "hp"));
  const ProgramRun bad = RunProgram(HumanPlayerBinary(), {"--stage", "9-1"}, folder.path, CurrentEnvironment());
  EXPECT_EQ(bad.exitCode, 2);
}

std::vector<ReplayCase> CommittedHumanReplays() { return ReplaysIn(std::string(SUZUKUMO_REPLAYS) + "/human"); }

class HumanReplays : public testing::TestWithParam<ReplayCase> {};

TEST_P(HumanReplays, KeepsToTheLimitsAndClearsTheStage) {
  const ReplayCase& replay = GetParam();
  const std::string logPath = std::string(SUZUKUMO_REPLAYS) + "/human/" + replay.log;
  std::vector<InputRun> runs;
  std::string error;
  ASSERT_TRUE(ParseInputLog(ReadFile(logPath), runs, error)) << logPath << ": " << error;
  const LimitBreak broken = CheckHumanLimits(runs);
  EXPECT_FALSE(broken.found) << "frame " << broken.frame << ": " << broken.rule;
  const long logFrames = LogFrames(runs);

  ExpectClearedStage(replay, PlayReplay(replay, logPath), logFrames);
}

INSTANTIATE_TEST_SUITE_P(Committed, HumanReplays, testing::ValuesIn(CommittedHumanReplays()), ReplayTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HumanReplays);

}  // namespace
