// Area 3, the lake: its water, the swimming kick, the fish, and the water creature of the boss
// stage that has to be outrun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/area3.h"
#include "content/area3_boss.h"
#include "shell/input_state.h"
#include "stage/actor_contact.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"

namespace {

constexpr int kFish = 51;
constexpr int kWaterBomb = 10021;
constexpr int kBoss = 10022;

std::vector<Actor*> ActorsOfKind(int kind) {
  std::vector<Actor*> found;
  for (Actor* a = actors.head; a; a = a->next) {
    if (a->kind == kind) found.push_back(a);
  }
  return found;
}

// True when the point lies strictly inside some water zone, as the contact rule tests it.
bool InWater(double x, double y) {
  for (const Actor* a = actors.head; a; a = a->next) {
    if (a->kind == kActorWater && std::fabs(x - a->x) < a->radius && std::fabs(y - a->y) < a->radius) return true;
  }
  return false;
}

const Block* BlockAt(double x, double y) {
  for (const Block* b = blocks.head; b; b = b->next) {
    if (b->x == x && b->y == y) return b;
  }
  return nullptr;
}

// A stage built as play begins, torn down at the end of the test.
class Area3Stage : public ::testing::Test {
 protected:
  void Start(int stageNumber) { stage = StartSimulation(1, 3, stageNumber); }
  void TearDown() override {
    if (stage) EndSimulation(stage);
  }
  StageState* stage = nullptr;
};

using Script = void (*)(int, Player&);

void BossScript(int, Player& player) { UpdateArea3Boss(player); }

struct KickCase {
  const char* name;
  int stageNumber;
  Script script;
  double line;
};

const KickCase kKickCases[] = {
    {"stage 1", 1, UpdateArea3Stage1, 32},
    {"stage 2", 2, UpdateArea3Stage2, -236},
    {"stage 3", 3, UpdateArea3Stage3, -20},
    {"boss stage", 4, BossScript, 80},
};

TEST_F(Area3Stage, EveryScriptKicksOnTheTenthFrameOfTheBottomJetBelowItsLine) {
  for (const KickCase& c : kKickCases) {
    SCOPED_TRACE(c.name);
    Start(c.stageNumber);
    for (const double offset : {0.5, 0.0, -0.5}) {
      Player& ball = *stage->player;
      ball.x = 0;
      ball.y = c.line + offset;
      // The down counter as the frames of one long press advance it: 1 to 15, ten substeps each.
      std::vector<std::pair<int, double>> kicks;  // frame, upward change
      for (int frame = 1; frame <= 15; ++frame) {
        keyState->down = frame;
        const double before = ball.vy;
        for (int substep = 0; substep < 10; ++substep) c.script(frame * 10 + substep, ball);
        if (ball.vy != before) kicks.emplace_back(frame, before - ball.vy);
      }
      if (offset > 0) {
        ASSERT_EQ(kicks.size(), 1u) << "line + " << offset;
        EXPECT_EQ(kicks[0].first, 10);
        EXPECT_NEAR(kicks[0].second, 0.3, 1e-12);
      } else {
        EXPECT_TRUE(kicks.empty()) << "line + " << offset;
      }
      ball.vy = 0;
    }
    EndSimulation(stage);
    stage = nullptr;
  }
}

TEST_F(Area3Stage, RunsHaveTheirFloorSpikesUnderWaterAndHurtingThirteen) {
  struct Run {
    int stageNumber;
    double waterLine;
    double rightWall;
  };
  for (const Run run : {Run{1, 32, 2940}, Run{2, -172, 2520}}) {
    SCOPED_TRACE(run.stageNumber);
    Start(run.stageNumber);
    EXPECT_TRUE(InWater(0, run.waterLine + 0.5));
    EXPECT_FALSE(InWater(0, run.waterLine));
    for (double x = -200; x < run.rightWall; x += 420) {
      ASSERT_NE(BlockAt(x, 300), nullptr);
      EXPECT_EQ(BlockAt(x, 300)->damage, 13);
      EXPECT_EQ(BlockAt(x, -280)->damage, 13);
      EXPECT_TRUE(InWater(x, 290));
    }
    EXPECT_EQ(BlockAt(-400, 0)->damage, 10);  // the walls keep the usual spikes
    EXPECT_EQ(BlockAt(0, 90)->angle, 0.15);
    EndSimulation(stage);
    stage = nullptr;
  }
}

TEST_F(Area3Stage, TheMazeIsWaterBelowItsLineAndItsGoalComesFirst) {
  Start(3);
  ASSERT_NE(actors.head, nullptr);
  EXPECT_EQ(actors.head->kind, kActorGoal);
  EXPECT_EQ(actors.head->x, 1585);
  EXPECT_EQ(actors.head->y, 360);
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {-230.0, -19.0}, {1730.0, 810.0}, {1585.0, 360.0}}) {
    EXPECT_TRUE(InWater(x, y)) << x << ", " << y;
  }
  EXPECT_FALSE(InWater(0, -20));
  const Block* slider = BlockAt(1105, 565);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->motion, kMotionSliding);
  EXPECT_TRUE(slider->vertical);
  EXPECT_EQ(slider->angle, 0.2);
}

struct FishCase {
  int stageNumber;
  Script script;
  double playerY;
  double fishY;
};

TEST_F(Area3Stage, FishComeEveryFourSecondsFromTheRightNeverAboveTheirTop) {
  const FishCase cases[] = {
      {2, UpdateArea3Stage2, 100, 100},   {2, UpdateArea3Stage2, -200, -200}, {2, UpdateArea3Stage2, -260, -240},
      {3, UpdateArea3Stage3, 500, 500},   {3, UpdateArea3Stage3, -10, 0},
  };
  for (const FishCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stageNumber << ", player at y " << c.playerY);
    Start(c.stageNumber);
    Player& ball = *stage->player;
    ball.x = 300;
    ball.y = c.playerY;
    for (int time = 1; time < 2400; ++time) c.script(time, ball);
    EXPECT_TRUE(ActorsOfKind(kFish).empty());
    c.script(2400, ball);
    const std::vector<Actor*> fish = ActorsOfKind(kFish);
    ASSERT_EQ(fish.size(), 1u);
    EXPECT_EQ(fish[0]->x, 800);
    EXPECT_EQ(fish[0]->y, c.fishY);
    EXPECT_EQ(fish[0]->vx, -2);
    EXPECT_EQ(fish[0]->lifetime, 8000);
    // It reaches a player who stays put after 250 frames.
    for (int substep = 0; substep < 2500; ++substep) MoveActors();
    EXPECT_NEAR(fish[0]->x, 300, 1e-9);
    for (int time = 2401; time <= 4800; ++time) c.script(time, ball);
    EXPECT_EQ(ActorsOfKind(kFish).size(), 2u);
    EndSimulation(stage);
    stage = nullptr;
  }
}

TEST_F(Area3Stage, TheFirstRunHasNoFishButEveryStageGetsTheLateBombs) {
  for (const KickCase& c : kKickCases) {
    if (c.stageNumber == 4) continue;
    SCOPED_TRACE(c.name);
    Start(c.stageNumber);
    Player& ball = *stage->player;
    for (int time = 71990; time <= 72300; ++time) c.script(time, ball);
    EXPECT_EQ(ActorsOfKind(kActorFallingBomb).size(), 1u);
    if (c.stageNumber == 1) {
      for (int time = 1; time <= 4800; ++time) c.script(time, ball);
      EXPECT_TRUE(ActorsOfKind(kFish).empty());
    }
    EndSimulation(stage);
    stage = nullptr;
  }
}

// The boss stage, its script run on its own against a player held in place.
class Area3Boss : public Area3Stage {
 protected:
  void SetUp() override {
    Start(4);
    boss = area3Boss.boss;
    player = stage->player;
    player->x = 0;
    player->y = -200;  // far above the water, out of the creature's reach
  }
  // One substep of the script and of the actors' motion.
  void Step() {
    UpdateArea3Boss(*player);
    MoveActors();
  }
  Actor* boss = nullptr;
  Player* player = nullptr;
};

TEST_F(Area3Boss, StartsRunningLeftAndHasTheRecordOfTheBuild) {
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->kind, kBoss);
  EXPECT_EQ(boss->x, 400);
  EXPECT_EQ(boss->y, 190);
  EXPECT_EQ(boss->vx, -2);
  EXPECT_FALSE(boss->falls);
  EXPECT_EQ(boss->lifetime, -1);
  EXPECT_FALSE(area3Boss.airborne);
  EXPECT_TRUE(area3Boss.headingLeft);
  EXPECT_EQ(area3Boss.turnCount, 0);
  EXPECT_EQ(area3Boss.attackStep, 0);
  EXPECT_EQ(actors.tail->kind, kActorGoal);
  EXPECT_EQ(actors.tail->x, 3110);
  // The wall of breakable crates closes the run from the ceiling's underside to the floor's top.
  for (const double x : {2500.0, 2660.0}) {
    const std::vector<Actor*> crates = ActorsOfKind(kActorBreakableCrate);
    double top = 1e9, bottom = -1e9;
    for (const Actor* crate : crates) {
      if (crate->x != x) continue;
      top = std::min(top, crate->y - 32);
      bottom = std::max(bottom, crate->y + 32);
    }
    EXPECT_EQ(top, -268);
    EXPECT_EQ(bottom, 372);
  }
}

TEST_F(Area3Boss, FirstTurnComesWhenItRunsRightAgainAfterOvershootingBySixHundred) {
  int substeps = 0;
  double furthestLeft = boss->x;
  while (area3Boss.turnCount == 0 && substeps < 20000) {
    Step();
    furthestLeft = std::min(furthestLeft, boss->x);
    ++substeps;
  }
  ASSERT_EQ(area3Boss.turnCount, 1);
  EXPECT_FALSE(area3Boss.headingLeft);
  EXPECT_GT(boss->vx, 0);
  EXPECT_LT(boss->vx, 0.01 + 1e-12);  // it had just come to a stop
  EXPECT_LT(furthestLeft, -600);
  EXPECT_EQ(boss->y, 190);
}

TEST_F(Area3Boss, LeapsStartOnlyNearThePlayer) {
  struct Case {
    int turnCount;
    double bossX;
    int attackStep;
    int turnCountAfter;
  };
  const Case cases[] = {
      {3, 429, 1, 3}, {3, 431, 0, 3}, {3, -429, 1, 3}, {8, 100, 3, 0}, {8, 500, 0, 8}, {4, 0, 0, 4}, {7, 0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "turns " << c.turnCount << ", boss at " << c.bossX);
    area3Boss.turnCount = c.turnCount;
    area3Boss.attackStep = 0;
    area3Boss.headingLeft = true;
    boss->x = c.bossX;
    boss->y = 190;
    boss->vx = -2;
    boss->vy = 0;
    UpdateArea3Boss(*player);
    EXPECT_EQ(area3Boss.attackStep, c.attackStep);
    EXPECT_EQ(area3Boss.turnCount, c.turnCountAfter);
    EXPECT_NEAR(boss->vy, -0.01 * c.attackStep, 1e-12);
  }
}

// What the boss does, in the order it happens, while the player waits at x = 0.
struct Event {
  int turnCount;
  int attackStep;
  bool airborne;
};

TEST_F(Area3Boss, ACycleOfPassesSmallLeapWithWaterBombsAndBigLeap) {
  std::vector<Event> events;
  Event last{0, 0, false};
  double smallTop = 1e9, bigTop = 1e9;
  std::vector<Actor*> bombs;
  for (int substep = 0; substep < 200000 && events.size() < 14; ++substep) {
    Step();
    if (area3Boss.attackStep == 2) smallTop = std::min(smallTop, boss->y);
    if (area3Boss.attackStep == 4) bigTop = std::min(bigTop, boss->y);
    const Event now{area3Boss.turnCount, area3Boss.attackStep, area3Boss.airborne};
    if (now.turnCount != last.turnCount || now.attackStep != last.attackStep || now.airborne != last.airborne) {
      events.push_back(now);
      if (last.attackStep == 2 && now.attackStep == 0) bombs = ActorsOfKind(kWaterBomb);
      last = now;
    }
  }
  const std::vector<std::vector<int>> expected = {
      {1, 0, 0}, {2, 0, 0}, {3, 0, 0},  // passes
      {3, 1, 0}, {3, 2, 1},             // rising, then the hop
      {4, 0, 0},                        // the landing counts as a turn
      {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0},
      {0, 3, 0}, {0, 4, 1},             // the big leap starts the count again
      {1, 0, 0},                        // and its landing counts one
      {2, 0, 0},
  };
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].turnCount, expected[i][0]);
    EXPECT_EQ(events[i].attackStep, expected[i][1]);
    EXPECT_EQ(events[i].airborne, expected[i][2] == 1);
  }
  // The hop is short; the big leap throws it far up out of the water.
  EXPECT_LT(smallTop, 170);
  EXPECT_GT(smallTop, 100);
  EXPECT_LT(bigTop, -100);
  EXPECT_GT(bigTop, -250);
  // Three water bombs from 150 to the left of where it landed, thrown up and to the right.
  ASSERT_EQ(bombs.size(), 3u);
  const double angles[] = {-0.8853981633974483, -1.0853981633974483, -1.2853981633974483};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(bombs[i]->angle, angles[i]);
    EXPECT_TRUE(bombs[i]->falls);
    EXPECT_GT(bombs[i]->vx, 0);
    EXPECT_LT(bombs[i]->vy, 0);
  }
  EXPECT_EQ(ActorsOfKind(kWaterBomb).size(), 3u);  // only the small leap throws them
}

TEST_F(Area3Boss, WaterBombsLeaveBehindTheBossWhicheverWayItRuns) {
  for (const double vx : {-5.0, 5.0}) {
    SCOPED_TRACE(vx);
    area3Boss.airborne = true;
    area3Boss.attackStep = 2;
    area3Boss.headingLeft = vx <= 0;
    area3Boss.turnCount = 3;
    boss->x = 1000;
    boss->y = 170.01;  // just come back down
    boss->vx = vx;
    boss->vy = 0.2;
    UpdateArea3Boss(*player);
    EXPECT_FALSE(area3Boss.airborne);
    EXPECT_EQ(area3Boss.attackStep, 0);
    EXPECT_EQ(area3Boss.turnCount, 4);
    EXPECT_EQ(boss->y, 170);
    const std::vector<Actor*> bombs = ActorsOfKind(kWaterBomb);
    ASSERT_EQ(bombs.size(), 3u);
    for (const Actor* bomb : bombs) {
      EXPECT_EQ(bomb->x, 850);
      EXPECT_EQ(bomb->y, 160);
    }
    for (Actor* bomb : bombs) RemoveActor(bomb);
  }
}

TEST_F(Area3Boss, TouchingItCostsTwentyFiveASubstepAndBouncesThePlayerOff) {
  player->x = boss->x;
  player->y = boss->y - 90;  // within 96 of its centre
  player->vx = 0;
  player->vy = 1;
  const int hp = player->hp;
  EXPECT_EQ(UpdateActorContact(*boss, *player), 1);
  EXPECT_EQ(player->hp, hp - 25);
  EXPECT_LT(player->vy, 0);
  EXPECT_EQ(boss->x, 400);  // it cannot be pushed, hurt or beaten
}

}  // namespace
