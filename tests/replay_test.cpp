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

// The kept world fingerprints of a replay (tests/fixtures/replay-hashes).
std::string KeptHashes(const ReplayCase& replay) {
  return ReadFile(std::string(SUZUKUMO_TEST_DATA) + "/replay-hashes/" + replay.log.substr(0, replay.log.size() - 4) +
                  ".txt");
}

// Plays the replay with tools/replay_hashes, with `extra` added to the environment, and returns the
// fingerprint of every frame's world, one line each.
std::string PlayedHashes(const ReplayCase& replay, const std::vector<std::string>& extra = {}) {
  const std::string logPath = std::string(SUZUKUMO_REPLAYS) + "/" + replay.log;
  ScratchFolder folder;
  const std::string hashesPath = folder.path + "/hashes.txt";
  std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen"};
  environment.insert(environment.end(), extra.begin(), extra.end());
  for (const std::string& text : CurrentEnvironment()) {
    const std::string name = text.substr(0, text.find('=') + 1);
    const bool replaced =
        std::any_of(extra.begin(), extra.end(), [&](const std::string& set) { return set.rfind(name, 0) == 0; });
    if (text.rfind("SDL_", 0) != 0 && !replaced) environment.push_back(text);
  }
  const std::string stage = std::to_string(replay.area) + "-" + std::to_string(replay.stage);
  const ProgramRun run =
      RunProgram(REPLAY_HASHES_BINARY,
                 {"--hashes", hashesPath, "--headless", "--stage", stage, "--character", std::to_string(replay.character),
                  "--data", std::string(SUZUKUMO_TEST_DATA) + "/replay-data", "--partial-data", "--input", logPath},
                 folder.path, environment);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  return ReadFile(hashesPath);
}

// Names the first frame where the played fingerprints leave the kept ones.
void ExpectSameWorld(const ReplayCase& replay, const std::string& kept, const std::string& played) {
  if (played == kept) return;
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

// The world of every frame (the player, every bar, every actor) is the one the kept fingerprints in
// tests/fixtures/replay-hashes describe: a change made for speed leaves each replay's play as it was.
// tools/replay_hashes writes them; they are made anew only by a change meant to change the play.
TEST_P(Replay, SameWorldEveryFrame) {
  const ReplayCase& replay = GetParam();
  const std::string kept = KeptHashes(replay);
  ASSERT_FALSE(kept.empty()) << replay.log;
  const std::string played = PlayedHashes(replay);
  if (HasFailure()) return;
  ExpectSameWorld(replay, kept, played);
}

INSTANTIATE_TEST_SUITE_P(Committed, Replay, testing::ValuesIn(CommittedReplays()), ReplayTestName);

// The physics takes its sines, cosines, arc tangents and hypotenuses from the game's own correctly
// rounded maths, so a log plays the same on every processor. The C library picks other variants of
// its maths where the processor has fused multiply-add (and the browser's differs again); with
// those variants turned off through glibc's tunables, as on a processor without them, a replay that
// played differently that way when the physics used the C library plays its kept world frame for
// frame. (The names are those of x86-64 glibc 2.33 and later; elsewhere the setting changes nothing.)
TEST(ReplayOnAnyProcessor, SameWorldWithoutFusedMultiplyAdd) {
  const ReplayCase replay{1, 2, 1, "area1-stage2.log"};  // on the C library it left at frame 67
  const std::string kept = KeptHashes(replay);
  ASSERT_FALSE(kept.empty()) << replay.log;
  const std::string played = PlayedHashes(replay, {"GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA,-AVX"});
  if (HasFailure()) return;
  ExpectSameWorld(replay, kept, played);
}

}  // namespace
