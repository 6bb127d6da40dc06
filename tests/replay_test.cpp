// The committed replays, played by the real program: each clears its stage with its character.
// They are the proof that the stages can be won, and they break when a change to the world's rules
// changes how a stage plays. Every log in tests/replays named areaA-stageS.log (the heroine) or
// areaA-stageS-characterC.log is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input_log.h"
#include "support/replay_cases.h"
#include "support/test_support.h"

namespace {

std::vector<ReplayCase> CommittedReplays() { return ReplaysIn(SUZUKUMO_REPLAYS); }

class Replay : public testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, ClearsTheStage) {
  const ReplayCase& replay = GetParam();
  const std::string logPath = std::string(SUZUKUMO_REPLAYS) + "/" + replay.log;
  std::vector<InputRun> runs;
  std::string error;
  ASSERT_TRUE(ParseInputLog(ReadFile(logPath), runs, error)) << logPath << ": " << error;
  const long logFrames = LogFrames(runs);
  ASSERT_GT(logFrames, 0) << logPath;

  const ProgramRun run = PlayReplay(replay, logPath);
  ExpectClearedStage(replay, run, logFrames);
  if (testing::Test::HasFatalFailure()) return;
  // The area 1 boss stage is cleared by the stage clock alone, 75 seconds in.
  if (replay.area == 1 && replay.stage == 4) EXPECT_EQ(JsonNumber(run.output, "time"), 45000) << run.output;
  else EXPECT_GT(JsonNumber(run.output, "time"), 0) << run.output;
}

// The world of every frame (the player, every bar, every actor) is the one the kept fingerprints in
// tests/fixtures/replay-hashes describe: a change made for speed leaves each replay's play as it was.
// tools/replay_hashes writes them; they are made anew only by a change meant to change the play.
TEST_P(Replay, SameWorldEveryFrame) {
  const ReplayCase& replay = GetParam();
  const std::string logPath = std::string(SUZUKUMO_REPLAYS) + "/" + replay.log;
  const std::string keptPath =
      std::string(SUZUKUMO_TEST_DATA) + "/replay-hashes/" + replay.log.substr(0, replay.log.size() - 4) + ".txt";
  const std::string kept = ReadFile(keptPath);
  ASSERT_FALSE(kept.empty()) << keptPath;

  ScratchFolder folder;
  const std::string hashesPath = folder.path + "/hashes.txt";
  std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen"};
  for (const std::string& text : CurrentEnvironment()) {
    if (text.rfind("SDL_", 0) != 0) environment.push_back(text);
  }
  const std::string stage = std::to_string(replay.area) + "-" + std::to_string(replay.stage);
  const ProgramRun run =
      RunProgram(REPLAY_HASHES_BINARY,
                 {"--hashes", hashesPath, "--headless", "--stage", stage, "--character", std::to_string(replay.character),
                  "--data", std::string(SUZUKUMO_TEST_DATA) + "/replay-data", "--partial-data", "--input", logPath},
                 folder.path, environment);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string played = ReadFile(hashesPath);
  if (played == kept) return;
  // Name the first frame that differs.
  size_t line = 0;
  size_t at = 0;
  while (at < played.size() && at < kept.size() && played[at] == kept[at]) {
    if (played[at] == '\n') ++line;
    ++at;
  }
  ADD_FAILURE() << replay.log << ": the world differs from frame " << line + 1 << " of the stage on ("
                << std::count(kept.begin(), kept.end(), '\n') << " frames kept, "
                << std::count(played.begin(), played.end(), '\n') << " played)";
}

INSTANTIATE_TEST_SUITE_P(Committed, Replay, testing::ValuesIn(CommittedReplays()), ReplayTestName);

}  // namespace
