// Area 7, the cliff climb: the layouts' fixed points, the wind, the lift of the spiked corridor,
// and the billiard boss with the player's shot.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "content/area7.h"
#include "content/area7_boss.h"
#include "platform/input_log.h"
#include "shell/camera.h"
#include "shell/effects.h"
#include "shell/input_state.h"
#include "shell/story_progress.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_events.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage/stage_world.h"
#include "support/actor_watch.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A stage built as play begins; torn down at the end of the test.
class Area7 : public ::testing::Test {
 protected:
  void Start(int stageNumber, int character = 1, bool practice = true) {
    stage = StartSimulation(character, 7, stageNumber, practice);
  }
  void TearDown() override { EndSimulation(stage); }
  Player& Ball() { return *stage->player; }
  StageState* stage = nullptr;
};

const Block* FindBlock(int kind, double x, double y) {
  for (const Block* block = blocks.head; block; block = block->next) {
    if (block->kind == kind && std::fabs(block->x - x) < 1e-9 && std::fabs(block->y - y) < 1e-9) return block;
  }
  return nullptr;
}

int ActorsAt(int kind, double x, double y) {
  int found = 0;
  for (const Actor* actor = actors.head; actor; actor = actor->next) {
    if (actor->kind == kind && std::fabs(actor->x - x) < 1e-9 && std::fabs(actor->y - y) < 1e-9) ++found;
  }
  return found;
}

std::vector<const Actor*> ActorsOfKind(int kind) {
  std::vector<const Actor*> found;
  for (const Actor* actor = actors.head; actor; actor = actor->next) {
    if (actor->kind == kind) found.push_back(actor);
  }
  return found;
}

// Blocks are stored under their mapped kinds: -39 and -59 become -19, -57 -17, -51 -11, -33 -13,
// -31 -11, -37 -17, -67 -27.
struct FixedBlock {
  int stage;
  int kind;
  double x, y, angle;
  int damage;
};

TEST_F(Area7, EveryStageHasItsFixedPieces) {
  const FixedBlock rows[] = {
      // Stage 1: ceiling bars hurt by 14, floor bars by 15; the hazards and the platform under the ceiling.
      {1, -19, -200, -280, 0, 14}, {1, -19, 2740, -280, 0, 14}, {1, -19, -200, 300, 0, 15}, {1, -19, 2740, 300, 0, 15},
      {1, -13, 2940, 200, kPi / 2, 10}, {1, -12, 0, 90, 0.1, 0}, {1, 1, 200, 180, 0, 0}, {1, 1, 2150, -270, 0, 0},
      {1, 1, 2670, 175, 0, 0}, {1, -11, 625, -60, kPi / 2, 10}, {1, -17, 990, 85, kPi / 2, 0},
      {1, -17, 1780, -90, kPi / 2, 30}, {1, -17, 2130, 80, kPi / 2, 10},
      // Stage 2: the shaft, its raised start plate and the spiked shelves.
      {2, -19, -400, -2070, kPi / 2, 10}, {2, -19, 400, 30, kPi / 2, 10}, {2, -19, 210, -2270, 0, 10},
      {2, -19, -210, 230, 0, 10}, {2, -12, 0, 70, 0.1, 0}, {2, 1, 190, 140, 0, 0}, {2, 1, 20, -75, 0, 0},
      {2, 1, -225, -190, 0, 0}, {2, 1, 25, -280, 0, 0}, {2, 1, 250, -400, 0, 0}, {2, 1, -80, -1480, 0, 0},
      {2, -11, -290, -65, 0, 30}, {2, -17, 265, -220, 0, 30}, {2, -17, 280, -880, 0, 30},
      // Stage 3: spiked ceiling and floor that take 40, two start plates, the hanging and standing spikes.
      {3, -19, -200, -240, 0, 40}, {3, -19, 2740, 270, 0, 40}, {3, -12, 0, -90, -0.1, 0}, {3, -12, 0, 90, 0.1, 0},
      {3, 1, 190, -175, 0, 0}, {3, 1, 2700, 190, 0, 0}, {3, -11, 1300, -75, 0, 30}, {3, -11, 2570, 50, 0, 30},
      {3, -17, 820, -220, kPi / 2, 30}, {3, -17, 1710, 135, kPi / 2, 30}, {3, -27, 410, -75, 0, 30},
      {3, -27, 600, 110, 0, 30},
  };
  for (const int number : {1, 2, 3}) {
    Start(number);
    for (const FixedBlock& row : rows) {
      if (row.stage != number) continue;
      const Block* block = FindBlock(row.kind, row.x, row.y);
      ASSERT_NE(block, nullptr) << "stage " << number << " kind " << row.kind << " at " << row.x << ", " << row.y;
      EXPECT_NEAR(block->angle, row.angle, 1e-12) << row.x << ", " << row.y;
      EXPECT_EQ(block->damage, row.damage) << row.x << ", " << row.y;
    }
    EndSimulation(stage);
    stage = nullptr;
  }
}

TEST_F(Area7, TheFollowFlagsAndGoalsOfTheStages) {
  struct Row {
    int stage;
    bool followX, followY;
    double goalX, goalY;
  };
  for (const Row& row :
       {Row{1, true, false, 2680, 55}, Row{2, false, true, -50, -1620}, Row{3, true, false, 2800, 110}}) {
    Start(row.stage);
    EXPECT_EQ(followX, row.followX) << row.stage;
    EXPECT_EQ(followY, row.followY) << row.stage;
    EXPECT_EQ(ActorsAt(kActorGoal, row.goalX, row.goalY), 1) << row.stage;
    EndSimulation(stage);
    stage = nullptr;
  }
}

TEST_F(Area7, OneSpotOfStageOnesDoubledColumnGivesAHundredPoints) {
  Start(1);
  for (const double y : {-40.0, -90.0, -140.0}) EXPECT_EQ(ActorsAt(kActorSweet, 1400, y), 2) << y;
  Ball().x = 1400;
  Ball().y = -90;
  Ball().vx = Ball().vy = 0;
  RunPlaySubstep(*stage, *pointerState, true);
  EXPECT_EQ(storyProgress.score, 100);
  EXPECT_EQ(ActorsAt(kActorSweet, 1400, -90), 0);
  EXPECT_EQ(ActorsAt(kActorSweet, 1400, -40), 2);
}

// The wind zone at (1320, 90), 64 across, lifts only a ball whose centre is inside the square.
TEST_F(Area7, WindLiftsOnlyWhileTheCentreIsInside) {
  Start(1);
  ASSERT_EQ(ActorsAt(kActorWind, 1320, 90), 1);
  struct Row {
    double dx, dy;
    bool lifted;
  };
  for (const Row& row : {Row{0, 0, true}, Row{-31, 31, true}, Row{-33, 0, false}, Row{0, -33, false}}) {
    Ball().x = 1320 + row.dx;
    Ball().y = 90 + row.dy;
    Ball().vx = Ball().vy = 0;
    RunPlaySubstep(*stage, *pointerState, true);
    const double expected = (row.lifted ? -0.005 : 0.0) + Ball().gravity;
    EXPECT_NEAR(Ball().vy, expected, 1e-3) << row.dx << ", " << row.dy;
  }
  // Two squares of stage 1 side by side leave no gap in the lift.
  EXPECT_EQ(ActorsAt(kActorWind, 1384, 90), 1);
  EXPECT_EQ(ActorsAt(kActorWind, 2064, -48), 1);
}

TEST_F(Area7, TheLiftIsGentlerInPractice) {
  Start(3);
  struct Row {
    int mode;
    double lift;
  };
  for (const Row& row : {Row{0, 0.012}, Row{1, 0.006}, Row{4, 0.006}, Row{2, 0.012}}) {
    Ball().vy = 0;
    UpdateArea7Stage3(row.mode, 1, Ball());
    EXPECT_DOUBLE_EQ(Ball().vy, -row.lift) << row.mode;
  }
  // The stage passes the practice flag on as the mode.
  for (const bool practice : {false, true}) {
    Ball().vy = 0;
    RunStageEvents(7, 3, 1, practice, Ball());
    EXPECT_DOUBLE_EQ(Ball().vy, practice ? -0.006 : -0.012) << practice;
  }
}

// Three seconds in the open, from rest: in the story the lift carries the heroine up the screen,
// in practice she hardly moves; her heavier double barely sinks even in the story.
TEST_F(Area7, WhoRisesAndWhoFloatsInTheCorridor) {
  struct Row {
    int character;
    bool practice;
    double minRise, maxRise;  // upwards, in pixels
  };
  for (const Row& row : {Row{1, false, 400, 900}, Row{3, false, 400, 1000}, Row{1, true, -100, 0},
                         Row{4, true, -100, 0}, Row{2, false, -100, 0}}) {
    Start(3, row.character);
    Player& ball = Ball();
    ball.x = 1000;
    ball.y = 60;
    ball.vx = 0;
    for (int time = 1; time <= 1800; ++time) {
      RunStageEvents(7, 3, time, row.practice, ball);
      PlayerMotion(ball);
    }
    EXPECT_GE(60 - ball.y, row.minRise) << row.character << " " << row.practice;
    EXPECT_LE(60 - ball.y, row.maxRise) << row.character << " " << row.practice;
    EndSimulation(stage);
    stage = nullptr;
  }
}

TEST_F(Area7, TheCorridorHasTheLateBombardment) {
  Start(3);
  Ball().x = 500;
  Ball().y = 20;
  UpdateArea7Stage3(0, 72000, Ball());
  EXPECT_TRUE(ActorsOfKind(kActorFallingBomb).empty());
  UpdateArea7Stage3(0, 72300, Ball());
  ASSERT_EQ(ActorsOfKind(kActorFallingBomb).size(), 1u);
  EXPECT_EQ(ActorsAt(kActorFallingBomb, 500, -430), 1);
}

// The replays play the corridor as practice, where the ball floats; in the story the lift is
// twice as strong and the ball rises. A log found by the story's rules clears it too.
TEST_F(Area7, TheCorridorCanBeClearedInTheStory) {
  std::ifstream file(std::string(SUZUKUMO_REPLAYS) + "/story/area7-stage3.log");
  std::stringstream text;
  text << file.rdbuf();
  std::vector<InputRun> runs;
  std::string error;
  ASSERT_TRUE(ParseInputLog(text.str(), runs, error)) << error;
  std::vector<FrameInput> frames;
  for (const InputRun& run : runs) frames.insert(frames.end(), static_cast<size_t>(run.count), run.input);
  constexpr size_t kBeforePlay = 21;  // fade-in, the click through the talk, its closing
  auto play = [&](bool practice) {
    Start(3, 1, practice);
    int result = 0;
    for (size_t k = kBeforePlay; k < frames.size() && result == 0; ++k) result = SimulateFrame(*stage, frames[k]);
    return result;
  };
  EXPECT_EQ(play(false), 1);
  EXPECT_GT(Ball().hp, 0);
  EndSimulation(stage);
  // Played as practice the same input does not get through: the two lifts really differ.
  EXPECT_NE(play(true), 1);
}

// --- The boss ---

class Area7Boss : public Area7 {
 protected:
  void SetUp() override {
    Start(4);
    keyState->down = 0;
  }
  Actor& Boss() { return *area7Boss.boss; }
  // Puts the boss at a screen position with a velocity (the screen's corner is the camera).
  void Place(double screenX, double screenY, double vx, double vy) {
    Boss().x = cameraX + screenX;
    Boss().y = cameraY + screenY;
    Boss().vx = vx;
    Boss().vy = vy;
    Boss().angle = std::atan2(vy, vx);
  }
  // Runs the boss's script once; returns the actors it created, in order.
  std::vector<Actor*> Step(int time) {
    return ActorsCreatedBy([&] { UpdateArea7Boss(time, Ball()); });
  }
};

TEST_F(Area7Boss, TheArenaAndTheRecordAreSetUpAfresh) {
  area7Boss.hitPoints = -5;
  area7Boss.speedStage = 2;
  area7Boss.shotCooldown = 3;
  EndSimulation(stage);
  Start(4);
  EXPECT_EQ(area7Boss.hitPoints, 10);
  EXPECT_EQ(area7Boss.speedStage, 0);
  EXPECT_EQ(area7Boss.shotCooldown, 900);
  EXPECT_EQ(area7Boss.trackedShot, nullptr);
  EXPECT_FALSE(followX);
  EXPECT_FALSE(followY);
  EXPECT_DOUBLE_EQ(cameraX, -249.999);
  EXPECT_DOUBLE_EQ(cameraY, -349.999);
  ASSERT_NE(area7Boss.boss, nullptr);
  EXPECT_EQ(Boss().kind, 10060);
  EXPECT_EQ(Boss().x, 150);
  EXPECT_EQ(Boss().y, -300);
  EXPECT_NEAR(Boss().vx, 3 * std::cos(kPi / 4), 1e-12);
  EXPECT_NEAR(Boss().vy, 3 * std::sin(kPi / 4), 1e-12);
  EXPECT_EQ(Boss().damage, 15);
  // Walls, ceiling, floor, then the two platforms.
  const double expected[][3] = {{-17, 550, -250}, {-17, 550, 150}, {-17, -250, -250}, {-17, -250, 150},
                                {-18, 350, -330},  {-18, -50, -330}, {-19, 150, 250},   {-13, 470, 250},
                                {-13, -170, 250},  {1, 300, 150},    {1, 0, 150}};
  const Block* block = blocks.head;
  for (const auto& row : expected) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->kind, row[0]);
    EXPECT_EQ(block->x, row[1]);
    EXPECT_EQ(block->y, row[2]);
    block = block->next;
  }
  EXPECT_EQ(block, nullptr);
}

TEST_F(Area7Boss, TheShotFliesAlongThePlayersMotionAndPushesBack) {
  struct Row {
    double vx, vy;
    double angle;
  };
  for (const Row& row : {Row{1e-13, 0, 0}, Row{0, -2, -kPi / 2}, Row{3, 3, kPi / 4}, Row{-1, 0, kPi}}) {
    area7Boss.shotCooldown = 900;
    Ball().vx = row.vx;
    Ball().vy = row.vy;
    keyState->down = 1;
    const std::vector<Actor*> made = Step(1);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->kind, 10040);
    EXPECT_NEAR(made[0]->angle, row.angle, 1e-9);
    EXPECT_NEAR(made[0]->vx, 10 * std::cos(row.angle), 1e-9);
    EXPECT_NEAR(Ball().vx, row.vx - std::cos(row.angle), 1e-9);
    EXPECT_NEAR(Ball().vy, row.vy - std::sin(row.angle), 1e-9);
    EXPECT_EQ(area7Boss.trackedShot, made[0]);
    // The cooldown restarts and is counted at the end of the substep.
    EXPECT_EQ(area7Boss.shotCooldown, 1);
  }
}

TEST_F(Area7Boss, TheShotIsReadyAgainAfterNineHundredSubsteps) {
  keyState->down = 1;
  ASSERT_EQ(Step(1).size(), 1u);
  Actor* first = area7Boss.trackedShot;
  // Held down: nothing more within the same frame's substeps.
  EXPECT_TRUE(Step(2).empty());
  keyState->down = 0;
  for (int time = 3; area7Boss.shotCooldown < 899; ++time) Step(time);
  EXPECT_EQ(area7Boss.trackedShot, first);
  keyState->down = 1;
  EXPECT_TRUE(Step(1000).empty());  // cooldown 899 at the start of this substep
  EXPECT_EQ(area7Boss.shotCooldown, 900);
  // At 900 the old shot is no longer tracked, and a new one goes out.
  const std::vector<Actor*> made = Step(1001);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(area7Boss.trackedShot, made[0]);
  EXPECT_NE(first, made[0]);
}

TEST_F(Area7Boss, EveryHitOfTheTrackedShotCounts) {
  area7Boss.shotCooldown = 100;  // a shot fired a moment ago
  for (int expected = 9; expected >= 7; --expected) {
    Actor* shot = CreateActor(Boss().x + 56 + 16, Boss().y, 0, 10040);  // touching, rim to rim
    area7Boss.trackedShot = shot;
    Step(1);
    EXPECT_EQ(area7Boss.hitPoints, expected);
    EXPECT_EQ(Boss().flashFrames, 16);
    EXPECT_EQ(area7Boss.trackedShot, nullptr);
    EXPECT_TRUE(ActorsOfKind(10040).empty());
    Boss().flashFrames = 0;
  }
  // An untracked shot is harmless, and so is a tracked one that does not touch.
  CreateActor(Boss().x, Boss().y, 0, 10040);
  area7Boss.trackedShot = CreateActor(Boss().x + 56 + 16.5, Boss().y, 0, 10040);
  Step(1);
  EXPECT_EQ(area7Boss.hitPoints, 7);
  EXPECT_NE(area7Boss.trackedShot, nullptr);
}

TEST_F(Area7Boss, ItReboundsFromTheScreensEdgesWhereItWillBeAFrameLater) {
  struct Row {
    double x, y, vx, vy;           // screen position and velocity
    double afterVx, afterVy;
  };
  const Row rows[] = {
      {798, 300, 3, 1, -3, 1},     // the look-ahead point is past the right edge
      {796, 300, 3, 1, 3, 1},      // not yet
      {810, 300, -3, 1, -3, 1},    // beyond the edge but already coming back
      {2, 300, -3, -1, 3, -1},     // left
      {300, 1, 2, -2, 2, 2},       // top
      {300, 599, 2, 2, 2, -2},     // bottom
      {799, 599, 3, 3, -3, -3},    // a corner: both turn
  };
  for (const Row& row : rows) {
    Place(row.x, row.y, row.vx, row.vy);
    Step(1);
    EXPECT_DOUBLE_EQ(Boss().vx, row.afterVx) << row.x << ", " << row.y;
    EXPECT_DOUBLE_EQ(Boss().vy, row.afterVy) << row.x << ", " << row.y;
    EXPECT_NEAR(Boss().angle, std::atan2(row.afterVy, row.afterVx), 1e-12) << row.x << ", " << row.y;
  }
  // In the corner the heading turned by pi.
  Place(799, 599, 3, 3);
  Step(1);
  EXPECT_NEAR(Boss().angle, kPi / 4 - kPi, 1e-12);
}

TEST_F(Area7Boss, WithoutHitsItFliesTheSameBilliardPathEveryAttempt) {
  auto path = [this] {
    std::vector<double> points;
    for (int frame = 0; frame < 3000; ++frame) {
      SimulateFrame(*stage, {700, 100, 0, 0});
      if (frame % 100 == 0) points.insert(points.end(), {Boss().x, Boss().y});
      // Always on the screen (give or take a frame's flight and its radius).
      EXPECT_GT(Boss().x - cameraX, -10);
      EXPECT_LT(Boss().x - cameraX, 810);
      EXPECT_GT(Boss().y - cameraY, -10);
      EXPECT_LT(Boss().y - cameraY, 610);
      Ball().hp = Ball().maxHp;
      Ball().x = 150;  // kept out of the boss's way
      Ball().y = -50;
      Ball().vx = Ball().vy = 0;
    }
    return points;
  };
  const std::vector<double> first = path();
  EndSimulation(stage);
  Start(4);
  EXPECT_EQ(path(), first);
}

TEST_F(Area7Boss, ItSpeedsUpByAFifthAtSevenAndAtThree) {
  struct Row {
    int hitPoints;
    int speedStage;
    double speed;
    int stageAfter;
  };
  for (const Row& row : {Row{8, 0, 3, 0}, Row{7, 0, 3.6, 1}, Row{6, 1, 3, 1}, Row{3, 1, 3.6, 2}, Row{1, 2, 3, 2}}) {
    Place(400, 300, 3 * std::cos(0.3), 3 * std::sin(0.3));
    area7Boss.hitPoints = row.hitPoints;
    area7Boss.speedStage = row.speedStage;
    Step(1);
    EXPECT_NEAR(std::hypot(Boss().vx, Boss().vy), row.speed, 1e-12) << row.hitPoints;
    EXPECT_NEAR(std::atan2(Boss().vy, Boss().vx), 0.3, 1e-12) << row.hitPoints;
    EXPECT_EQ(area7Boss.speedStage, row.stageAfter) << row.hitPoints;
  }
  // From the start: the third hit makes 3.6, the seventh 4.32.
  EndSimulation(stage);
  Start(4);
  Place(400, 300, 3 * std::cos(0.3), 3 * std::sin(0.3));
  for (const int hitPoints : {7, 6, 5, 4, 3}) {
    area7Boss.hitPoints = hitPoints;
    Step(1);
  }
  EXPECT_NEAR(std::hypot(Boss().vx, Boss().vy), 4.32, 1e-12);
}

// Attacks by hit-point band, from the look-ahead point, relative to the heading.
TEST_F(Area7Boss, ItsAttacksFollowTheTimetableOfItsBand) {
  struct Shot {
    int kind;
    double angle;  // from the heading; NAN for aimed at the player
  };
  struct Row {
    int hitPoints;
    int time;
    std::vector<Shot> shots;
  };
  const Row rows[] = {
      {10, 3000, {{31, 0}, {31, kPi}}},
      {8, 6000, {{31, 0}, {31, kPi}}},
      {10, 2400, {}},
      {9, 3001, {}},
      {7, 2400, {{31, 0}, {11, kPi}, {11, kPi / 2}, {11, -kPi / 2}}},
      {4, 4800, {{31, 0}, {11, kPi}, {11, kPi / 2}, {11, -kPi / 2}}},
      {5, 3000, {}},
      {3, 7200, {{13, NAN}, {31, 0}, {31, kPi}}},
      {1, 2400, {{13, NAN}, {31, 0}, {31, kPi}}},
      {2, 6000, {}},
  };
  Ball().x = 100;
  Ball().y = 100;
  for (const Row& row : rows) {
    Place(400, 200, 2, 1);
    area7Boss.hitPoints = row.hitPoints;
    area7Boss.speedStage = row.hitPoints >= 8 ? 0 : row.hitPoints >= 4 ? 1 : 2;
    const double h = Boss().angle;
    const double cx = Boss().x + 2;
    const double cy = Boss().y + 1;
    const std::vector<Actor*> made = Step(row.time);
    ASSERT_EQ(made.size(), row.shots.size()) << row.hitPoints << " at " << row.time;
    for (size_t k = 0; k < made.size(); ++k) {
      EXPECT_EQ(made[k]->kind, row.shots[k].kind);
      EXPECT_DOUBLE_EQ(made[k]->x, cx);
      EXPECT_DOUBLE_EQ(made[k]->y, cy);
      const double angle = std::isnan(row.shots[k].angle) ? std::atan2(100 - cy, 100 - cx) : h + row.shots[k].angle;
      EXPECT_NEAR(made[k]->angle, angle, 1e-12) << row.hitPoints << " shot " << k;
    }
    RemoveAllActors();
    area7Boss.boss = CreateActor(0, 0, 0, 10060);
  }
}

TEST_F(Area7Boss, DefeatedItFliesOnExplodingAndTheArenaBecomesTheGoal) {
  area7Boss.hitPoints = 1;
  area7Boss.shotCooldown = 100;
  area7Boss.trackedShot = CreateActor(Boss().x, Boss().y, 0, 10040);
  Step(1);
  ASSERT_EQ(area7Boss.hitPoints, 0);
  RemoveAllEffects();
  Place(790, 300, 3, 0);  // heading out of the screen: no rebound any more
  std::vector<int> explosions;
  int goalAt = 0;
  for (int k = 1; k <= 2400; ++k) {
    const Effect* last = effects.tail;
    const std::vector<Actor*> made = Step(k + 1);
    if (effects.tail != last) explosions.push_back(k);
    for (const Actor* actor : made) {
      if (actor->kind == kActorInvisibleGoal) {
        goalAt = k;
        EXPECT_EQ(actor->x, 150);
        EXPECT_EQ(actor->y, -50);
      }
    }
    Boss().x += Boss().vx / 10;  // it moves as the stage would move it
    EXPECT_DOUBLE_EQ(Boss().vx, 3);
  }
  EXPECT_EQ(explosions, (std::vector<int>{300, 600, 900, 1200, 1500, 1800, 2100, 2400}));
  EXPECT_EQ(goalAt, 2400);
  EXPECT_EQ(area7Boss.hitPoints, -2400);
  for (const Effect* effect = effects.head; effect; effect = effect->next) {
    EXPECT_EQ(effect->kind, kEffectHalfExplosion);
  }
  // The player touches the goal at once and the stage is cleared.
  EXPECT_EQ(SimulateFrame(*stage, {700, 100, 0, 0}), 1);
}

}  // namespace
