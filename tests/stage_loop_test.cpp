// A stage from fade-in to results, driven by input logs in a headless platform, and the rules of
// its score, pause screen and scripts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <numbers>
#include <string>

#include "platform/files.h"
#include "platform/screen.h"
#include "shell/input_state.h"
#include "shell/save_data.h"
#include "shell/story_progress.h"
#include "stage/actors.h"
#include "stage/pause_menu.h"
#include "stage/stage_events.h"
#include "stage/stage_loop.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage/stage_world.h"
#include "stage/talk_memory.h"
#include "support/scene_run.h"
#include "support/test_support.h"

namespace {

// Without dialogue scripts every talk ends on its first click. The first 12 frames fade in, frame 13
// clicks the opening talk away, 8 frames close the window: play starts at frame 22.
const std::string kToPlay = "12 700 100 0 0\n1 700 100 1 0\n8 700 100 0 0\n";

struct StageRun {
  int result = 0;
  long frames = 0;
  int time = 0;
  int hp = 0;
};

// Runs one stage in this process, headless, with an empty data folder and the working directory
// in a scratch folder (where a story stage writes its save file).
class StageLoop : public ::testing::Test {
 protected:
  StageRun Run(const std::string& log, bool practice, int startScore, int area = 1, int stage = 1) {
    StageRun run;
    RunSceneHeadless(folder, log, [&] {
      storyProgress = StoryProgress{area, stage, 0, startScore};
      run.result = RunStage(0, area, stage, practice);
      run.frames = GetFrameCount();
      run.time = lastStageOutcome.time;
      run.hp = lastStageOutcome.hp;
      return run.result;
    });
    return run;
  }
  void SetUp() override {
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.path.c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(previous), 0); }
  ScratchFolder folder;
  char previous[4096] = {};
};

TEST_F(StageLoop, EscHeldIntoTheStageDoesNotPauseAFreshPressDoes) {
  const StageRun held = Run("12 700 100 0 16\n1 700 100 1 16\n8 700 100 0 16\n50 700 100 0 16\n", true, 0);
  EXPECT_EQ(held.result, 0);   // the log ran out: the window counts as closed
  EXPECT_EQ(held.time, 500);   // 50 frames of play
  const StageRun fresh = Run(kToPlay + "4 700 100 0 0\n1 700 100 0 16\n45 700 100 0 0\n", true, 0);
  EXPECT_EQ(fresh.result, 0);
  EXPECT_EQ(fresh.time, 50);   // the world stood still behind the pause screen
}

TEST_F(StageLoop, GivingUpFailsLikeDyingAndCostsTwoThousand) {
  // Esc, then a click on the middle item; the failed results end after 180 frames.
  const std::string log = kToPlay + "1 400 365 0 16\n1 400 365 1 0\n400 700 100 0 0\n";
  const StageRun run = Run(log, false, 5000);
  EXPECT_EQ(run.result, -1);
  EXPECT_EQ(run.hp, 0);
  EXPECT_EQ(storyProgress.score, 3000);
  // Saved: the same stage with the reduced score.
  LoadSaveData();
  EXPECT_EQ(saveData.continueRecord.area, 1);
  EXPECT_EQ(saveData.continueRecord.stage, 1);
  EXPECT_EQ(saveData.continueRecord.score, 3000);
  // 21 frames to play, the Esc frame, the give-up frame, 180 results frames, 12 fade-out frames.
  EXPECT_EQ(run.frames, 21 + 1 + 1 + 180 + 12);
  // The failure card named what the failure cost.
  EXPECT_TRUE(lastStageOutcome.failureCard.shown);
  EXPECT_EQ(lastStageOutcome.failureCard.pointsLost, 2000);
}

TEST_F(StageLoop, ATalkReadBeforeIsSkippedWithOnePressAndOnlyThen) {
  ForgetTalks();
  // 12 fade frames, one press in frame 13, 8 frames, 30 more frames.
  auto pressThenWait = [](const std::string& press) {
    return "12 700 100 0 0\n1 700 100 " + press + "\n8 700 100 0 0\n30 700 100 0 0\n";
  };
  // Not read yet: neither the right button alone nor Esc nor Space ends it, and play never starts.
  for (const char* press : {"2 0", "0 16", "0 32"}) EXPECT_EQ(Run(pressThenWait(press), true, 0).time, 0) << press;
  // Read to its end once (a stage left by closing the window in play).
  Run(kToPlay + "5 700 100 0 0\n", true, 0);
  // Now each of the three presses skips it whole: the window closes in 8 frames, 30 frames of play.
  for (const char* press : {"2 0", "0 16", "0 32"}) EXPECT_EQ(Run(pressThenWait(press), true, 0).time, 300) << press;
  // Another stage's talk is still unread.
  EXPECT_EQ(Run(pressThenWait("2 0"), true, 0, 1, 2).time, 0);
  ForgetTalks();
}

TEST_F(StageLoop, FailureNeverTakesTheScoreBelowZero) {
  const std::string log = kToPlay + "1 400 365 0 16\n1 400 365 1 0\n400 700 100 0 0\n";
  EXPECT_EQ(Run(log, true, 1500).result, -1);
  EXPECT_EQ(storyProgress.score, 0);
  EXPECT_EQ(lastStageOutcome.failureCard.pointsLost, -1);  // practice: the card names no points
  EXPECT_EQ(Run(log, false, 1500).result, -1);
  EXPECT_EQ(lastStageOutcome.failureCard.pointsLost, 1500);  // the story loses what there was
}

TEST_F(StageLoop, QuittingSkipsResultsAndSavesNothingMore) {
  const std::string log = kToPlay + "1 400 490 0 16\n1 400 490 1 0\n100 700 100 0 0\n";
  const StageRun run = Run(log, false, 700);
  EXPECT_EQ(run.result, -2);
  EXPECT_EQ(run.frames, 21 + 1 + 1 + 12);  // straight to the fade-out
  EXPECT_EQ(storyProgress.score, 700);
  // The continue record is the one saved when the stage began.
  LoadSaveData();
  EXPECT_EQ(saveData.continueRecord.stage, 1);
  EXPECT_EQ(saveData.continueRecord.score, 700);
}

TEST_F(StageLoop, PracticeSavesNothingAndClosingDuringPlayEndsAtOnce) {
  const StageRun run = Run(kToPlay + "30 700 100 0 0\n", true, 0);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.frames, 21 + 30);
  EXPECT_NE(access(folder.File("SaveData.dat").c_str(), F_OK), 0);
  EXPECT_EQ(actors.head, nullptr);  // torn down
  EXPECT_EQ(currentStage, nullptr);
}

TEST(StageScore, ClearScoreParts) {
  struct Case {
    int stage, time, hp, maxHp;
    bool jet;
    int timeBonus, healthBonus, specialBonus;
  } cases[] = {
      {2, 7500, 90, 180, false, 3900, 1500, 10000},  // 12.5 s on stage 2
      {4, 78000, 180, 180, true, 0, 5000, 5000},     // a boss after 130 s, full health, jets used
      {1, 0, 1, 180, true, 4500, 16, 0},
      {4, 600 * 119, 100, 100, false, 50, 5000, 15000},
  };
  for (const auto& c : cases) {
    const ClearScore s = ComputeClearScore(c.stage, c.time, c.hp, c.maxHp, c.jet);
    EXPECT_EQ(s.timeBonus, c.timeBonus);
    EXPECT_EQ(s.healthBonus, c.healthBonus);
    EXPECT_EQ(s.specialBonus, c.specialBonus);
  }
}

TEST(StageScore, PauseItemsAndTheirHitAreas) {
  StageState stage;
  struct Case {
    int left, x, y;
    int result, hover;
  } cases[] = {
      {1, 400, 240, 0, 1},  {0, 400, 240, 1, 1},  {1, 459, 365, -1, 2}, {1, 341, 490, -2, 3},
      {1, 460, 240, 1, 0},  {1, 340, 240, 1, 0},  {1, 400, 275, 1, 0},  {1, 400, 206, 0, 1},
      {2, 400, 490, 1, 3},  // a held button is not a click
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PauseMenuHitTest(stage, c.left, c.x, c.y), c.result) << c.x << "," << c.y;
    EXPECT_EQ(stage.pauseHover, c.hover) << c.x << "," << c.y;
  }
}

int CountKind(int kind) {
  int count = 0;
  for (Actor* a = actors.head; a; a = a->next) count += a->kind == kind;
  return count;
}

TEST(StageScripts, LateBombardmentEveryHalfSecondAfterTwoMinutes) {
  Player player;
  InitPlayer(player, 1);
  player.x = 10;
  player.y = 20;
  std::vector<int> times;
  for (int time = 71000; time <= 73000; ++time) {
    const int before = CountKind(kActorFallingBomb);
    RunStageEvents(1, 3, time, false, player);
    if (CountKind(kActorFallingBomb) > before) times.push_back(time);
  }
  EXPECT_EQ(times, (std::vector<int>{72300, 72600, 72900}));
  EXPECT_EQ(actors.head->y, -430);
  EXPECT_NEAR(actors.head->vy, 1.0, 1e-12);
  RemoveAllActors();
}

TEST(StageScripts, FirstStageBulletsEveryThreeSeconds) {
  Player player;
  InitPlayer(player, 1);
  std::vector<int> times;
  for (int time = 1; time <= 72300; ++time) {
    const int before = CountKind(11);
    RunStageEvents(1, 1, time, false, player);
    if (CountKind(11) > before) times.push_back(time);
  }
  ASSERT_EQ(times.size(), 40u);
  EXPECT_EQ(times.front(), 1800);
  EXPECT_EQ(times.back(), 72000);
  EXPECT_EQ(CountKind(kActorFallingBomb), 1);  // 72300
  RemoveAllActors();
}

TEST(StageScripts, RockFallSurvivorIsClearedAtTime45000) {
  StageState* stage = StartSimulation(1, 1, 4);
  stage->player->hp = stage->player->maxHp = 1000000;  // nothing can end the ordeal early
  int result = 0;
  int frames = 0;
  while (result == 0 && frames < 10000) {
    result = SimulateFrame(*stage, {700, 100, 0, 0});
    ++frames;
  }
  EXPECT_EQ(result, 1);
  EXPECT_EQ(stage->time, 45000);
  EXPECT_LT(stage->player->hp, 1000000);  // the rocks did hit
  EndSimulation(stage);
}

TEST(StageScripts, ADeadPlayerFailsTheRockFall) {
  StageState* stage = StartSimulation(1, 1, 4);
  stage->player->hp = 1;
  stage->player->x = 0;
  stage->player->y = 280;  // on the spiked floor
  int result = 0;
  for (int frame = 0; frame < 100 && result == 0; ++frame) result = SimulateFrame(*stage, {700, 100, 0, 0});
  EXPECT_EQ(result, -1);
  EXPECT_LT(stage->time, 45000);
  EndSimulation(stage);
}

}  // namespace
