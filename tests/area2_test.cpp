// Area 2, the cliff: the shafts' frames and counted pieces, the crate floor, the three scripted
// forces, and the boss's ramming, timetables, burn-out and end.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "content/area2.h"
#include "content/area2_boss.h"
#include "shell/camera.h"
#include "shell/effects.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_events.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "support/actor_watch.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBullet = 11;
constexpr int kBomb = 21;
constexpr int kLob = 31;

// A stage built as play begins, freed at the end of the test.
struct Built {
  Built(int area, int stage) : state(StartSimulation(1, area, stage)) {}
  ~Built() { EndSimulation(state); }
  Built(const Built&) = delete;
  Built& operator=(const Built&) = delete;
  StageState* state;
  Player& ball() const { return *state->player; }
};

struct Shot {
  int time;
  int kind;
  double x, y, angle;
};

std::string Describe(const Shot& shot) {
  std::ostringstream text;
  text << "t" << shot.time << " kind " << shot.kind << " at (" << shot.x << ", " << shot.y << ") angle " << shot.angle;
  return text.str();
}

// Compares shots, angles to 1e-9.
void ExpectShots(const std::vector<Shot>& got, const std::vector<Shot>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    const bool same = got[i].time == want[i].time && got[i].kind == want[i].kind && got[i].x == want[i].x &&
                      got[i].y == want[i].y && std::abs(got[i].angle - want[i].angle) < 1e-9;
    EXPECT_TRUE(same) << "shot " << i << ": got " << Describe(got[i]) << ", want " << Describe(want[i]);
  }
}

// Runs `step` for every clock value in [from, to] and lists the actors each one created.
template <typename Step>
std::vector<Shot> Created(int from, int to, Step step) {
  std::vector<Shot> shots;
  for (int time = from; time <= to; ++time) {
    for (const Actor* a : ActorsCreatedBy([&] { step(time); })) {
      shots.push_back({time, a->kind, a->x, a->y, a->angle});
    }
  }
  return shots;
}

std::vector<const Block*> BlocksWhere(bool (*match)(const Block&)) {
  std::vector<const Block*> found;
  for (const Block* b = blocks.head; b; b = b->next) {
    if (match(*b)) found.push_back(b);
  }
  return found;
}

const Actor* FirstOfKind(int kind) {
  for (const Actor* a = actors.head; a; a = a->next) {
    if (a->kind == kind) return a;
  }
  return nullptr;
}

// ---- The shafts ----------------------------------------------------------------------------------

TEST(Area2Shafts, FrameOfEachShaft) {
  struct Row {
    int stage;
    int wallBars;
    double plateAngle;
  };
  for (const Row row : {Row{1, 7, 0.1}, Row{2, 7, 0.1}, Row{3, 8, 0.15}}) {
    SCOPED_TRACE("stage " + std::to_string(row.stage));
    Built built(2, row.stage);
    EXPECT_FALSE(followX);
    EXPECT_TRUE(followY);
    for (const double wallX : {-400.0, 400.0}) {
      std::vector<double> ys;
      for (const Block* b = blocks.head; b; b = b->next) {
        if (b->x == wallX) {
          EXPECT_EQ(b->damage, 10);
          EXPECT_EQ(b->halfLength, 200);
          EXPECT_NEAR(b->angle, kPi / 2, 1e-12);
          ys.push_back(b->y);
        }
      }
      std::vector<double> want;
      for (int k = 0; k < row.wallBars; ++k) want.push_back(-60 + 420 * k);
      EXPECT_EQ(ys, want);
    }
    const Block* plate = nullptr;
    for (const Block* b = blocks.head; b; b = b->next) {
      if (b->x == 0 && b->y == 90) plate = b;
    }
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->kind, -12);
    EXPECT_NEAR(plate->angle, row.plateAngle, 1e-12);
    // The camera never moves sideways: the shaft fills the screen's width.
    Player& ball = built.ball();
    ball.x = 300;
    ball.y = 1500;
    for (int frame = 0; frame < 30; ++frame) SimulateFrame(*built.state, {400, 300, 0, 0});
    EXPECT_DOUBLE_EQ(cameraX, -399.999);
    EXPECT_GT(cameraY, -299.999 + 50);
  }
}

TEST(Area2Shafts, CountedPiecesStayInsideTheShaft) {
  struct Row {
    int stage;
    int dampingBars, bouncyBars, spikedLedges;
    double goalX, goalY;
  };
  for (const Row row : {Row{1, 9, 3, 12, 150, 2400}, Row{2, 12, 3, 13, 0, 2270}, Row{3, 10, 0, 6, 0, 2640}}) {
    SCOPED_TRACE("stage " + std::to_string(row.stage));
    Built built(2, row.stage);
    const auto damping = BlocksWhere([](const Block& b) { return b.kind == 2; });
    const auto bouncy = BlocksWhere([](const Block& b) { return b.kind == 1; });
    // Spiked ledges: bars of half-length 100 with damage 10 (kind -33, stored as -13).
    const auto spiked = BlocksWhere([](const Block& b) { return b.kind == -13 && b.damage == 10; });
    EXPECT_EQ(damping.size(), static_cast<size_t>(row.dampingBars));
    EXPECT_EQ(bouncy.size(), static_cast<size_t>(row.bouncyBars));
    EXPECT_EQ(spiked.size(), static_cast<size_t>(row.spikedLedges));
    for (const auto* group : {&damping, &bouncy, &spiked}) {
      for (const Block* b : *group) {
        EXPECT_LE(std::abs(b->x) + 100 * std::abs(std::cos(b->angle)), 400) << b->x << ", " << b->y;
      }
    }
    // A spiked ledge by a wall rises towards the wall (or lies level): bouncing off it throws the
    // ball back into the shaft, never into a corner of spikes.
    for (const Block* b : spiked) {
      if (std::abs(b->x) < 200) continue;
      const bool endAByTheWall = b->x < 0 ? b->endA[0] < b->endB[0] : b->endA[0] > b->endB[0];
      const double wallEndY = endAByTheWall ? b->endA[1] : b->endB[1];
      const double innerEndY = endAByTheWall ? b->endB[1] : b->endA[1];
      EXPECT_LE(wallEndY, innerEndY + 1e-9) << b->x << ", " << b->y;
    }
    if (row.stage == 1) {
      for (const Block* b : spiked) {
        EXPECT_GE(b->y, 300);
        EXPECT_LE(b->y, 2000);
      }
    }
    const Actor* goal = FirstOfKind(kActorGoal);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->x, row.goalX);
    EXPECT_EQ(goal->y, row.goalY);
  }
}

TEST(Area2Stage1, CrateFloorBreaksUnderTheBallAndLetsItThrough) {
  Built built(2, 1);
  std::vector<double> crates;
  for (const Actor* a = actors.head; a; a = a->next) {
    if (a->kind == kActorBreakableCrate) {
      EXPECT_EQ(a->y, 1200);
      crates.push_back(a->x);
    }
  }
  EXPECT_EQ(crates, (std::vector<double>{-128, -64, 0, 64}));
  // Dropped onto the second crate, the ball breaks it and falls through its gap.
  Player& ball = built.ball();
  ball.x = -64;
  ball.y = 1120;
  ball.vx = 0;
  ball.vy = 2;
  for (int frame = 0; frame < 120 && ball.y < 1260; ++frame) SimulateFrame(*built.state, {400, 300, 0, 0});
  crates.clear();
  for (const Actor* a = actors.head; a; a = a->next) {
    if (a->kind == kActorBreakableCrate) crates.push_back(a->x);
  }
  EXPECT_EQ(crates, (std::vector<double>{-128, 0, 64}));
  EXPECT_GT(ball.y, 1260);
  EXPECT_EQ(ball.hp, ball.maxHp);
}

// ---- The scripts --------------------------------------------------------------------------------

TEST(Area2Scripts, Stage1BulletCrossesTheShaftEveryTwoSeconds) {
  Player ball;
  InitPlayer(ball, 1);
  const auto shots = Created(1, 3600, [&](int time) { RunStageEvents(2, 1, time, false, ball); });
  ExpectShots(shots, {{1200, kBullet, 500, 1400, -kPi}, {2400, kBullet, 500, 1400, -kPi},
                      {3600, kBullet, 500, 1400, -kPi}});
  RemoveAllActors();
  // In play the first bullet enters through the right wall untouched and flies level.
  Built play(2, 1);
  for (int frame = 0; frame < 200; ++frame) SimulateFrame(*play.state, {400, 300, 0, 0});
  const Actor* bullet = FirstOfKind(kBullet);
  ASSERT_NE(bullet, nullptr);
  EXPECT_NEAR(bullet->x, 500 - 0.25 * 801, 1e-9);
  EXPECT_EQ(bullet->y, 1400);
}

TEST(Area2Scripts, EveryShaftHasTheLateBombardment) {
  for (const int stage : {1, 2, 3}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    Player ball;
    InitPlayer(ball, 1);
    ball.x = -100;
    ball.y = 2500;
    const auto created = Created(71990, 72600, [&](int time) { RunStageEvents(2, stage, time, false, ball); });
    std::vector<Shot> bombs;
    for (const Shot& shot : created) {
      if (shot.kind == kActorFallingBomb) bombs.push_back(shot);
    }
    ExpectShots(bombs, {{72300, kLob, -100, 2050, kPi / 2}, {72600, kLob, -100, 2050, kPi / 2}});
    RemoveAllActors();
  }
}

TEST(Area2Scripts, Stage2RisingAirLiftsInEverySubstepWhereverTheBallIs) {
  // In flight, resting on the start plate, deep in the shaft, moving up: always 0.003 a substep.
  struct Row {
    double x, y, vy;
  };
  for (const Row row : {Row{0, -50, 3}, Row{0, 64, 0}, Row{-300, 2500, 0.5}, Row{200, 900, -2}}) {
    Player ball;
    InitPlayer(ball, 1);
    ball.x = row.x;
    ball.y = row.y;
    ball.vy = row.vy;
    for (int time = 1; time <= 10; ++time) RunStageEvents(2, 2, time, false, ball);
    EXPECT_NEAR(ball.vy, row.vy - 0.03, 1e-12) << row.y;
    EXPECT_EQ(ball.vx, 1e-13);
  }
  // In play the heroine falls with 0.0063 - 0.003 a substep: about half her usual fall.
  Built built(2, 2);
  Player& ball = built.ball();
  ball.x = -300;
  ball.y = 600;  // open air on the left of the shaft
  ball.vx = 0;
  ball.vy = 0;
  SimulateFrame(*built.state, {400, 300, 0, 0});
  EXPECT_NEAR(ball.vy, 10 * 0.0033, 1e-3);
}

TEST(Area2Scripts, Stage3WindStopsExactlyAtY2100) {
  struct Row {
    double y;
    double push;
  };
  for (const Row row : {Row{-50, 0.001}, Row{1500, 0.001}, Row{2099.999, 0.001}, Row{2100, 0}, Row{2600, 0}}) {
    Player ball;
    InitPlayer(ball, 1);
    ball.y = row.y;
    ball.vx = 0.5;
    const double vy = ball.vy;
    RunStageEvents(2, 3, 1, false, ball);
    EXPECT_NEAR(ball.vx, 0.5 - row.push, 1e-15) << row.y;
    EXPECT_EQ(ball.vy, vy);
  }
}

// ---- The boss -----------------------------------------------------------------------------------

// The boss stage built, with a ball of its own that the tests place (the stage's ball stays put).
class Area2BossFight : public ::testing::Test {
 protected:
  Area2BossFight() : built(2, 4) {
    InitPlayer(ball, 1);
    Away();
  }
  void Away() {
    ball.x = 450;
    ball.y = 100;
  }
  void InReach() {
    ball.x = 150;
    ball.y = -100 + 60;
  }
  // The boss script for every clock value in [from, to], listing what it fires.
  std::vector<Shot> Run(int from, int to) {
    return Created(from, to, [&](int time) { UpdateArea2Boss(time, ball); });
  }
  double Aim(double portX) const { return std::atan2(ball.y + 300, ball.x - portX); }
  Built built;
  Player ball;
};

TEST_F(Area2BossFight, ArenaAndStartingState) {
  EXPECT_DOUBLE_EQ(cameraX, -249.999);
  EXPECT_DOUBLE_EQ(cameraY, -349.999);
  EXPECT_FALSE(followX);
  EXPECT_FALSE(followY);
  ASSERT_NE(area2Boss.boss, nullptr);
  EXPECT_EQ(area2Boss.boss->kind, 10011);
  EXPECT_EQ(area2Boss.boss->x, 150);
  EXPECT_EQ(area2Boss.boss->y, -100);
  EXPECT_EQ(area2Boss.boss->radius, 50);
  EXPECT_EQ(area2Boss.hitPoints, 6);
  EXPECT_EQ(area2Boss.hitCooldown, 0);
  EXPECT_EQ(area2Boss.phaseOneTime, 0);
  // The two platforms bounce 1.0; the gun ports are harmless pegs on y = -300.
  const auto platforms = BlocksWhere([](const Block& b) { return b.kind == 1; });
  ASSERT_EQ(platforms.size(), 2u);
  for (const Block* p : platforms) EXPECT_DOUBLE_EQ(p->bounce, 1.0);
  const auto ports = BlocksWhere([](const Block& b) { return b.kind == -21; });
  ASSERT_EQ(ports.size(), 3u);
  for (const Block* p : ports) {
    EXPECT_EQ(p->y, -300);
    EXPECT_EQ(p->damage, 0);
  }
}

TEST_F(Area2BossFight, RammingHurtsAtMostOnceEvery301Substeps) {
  InReach();
  std::vector<int> hits;
  for (int time = 1; time <= 1600 && area2Boss.hitPoints > 1; ++time) {
    const int before = area2Boss.hitPoints;
    UpdateArea2Boss(time, ball);
    if (area2Boss.hitPoints < before) {
      hits.push_back(time);
      EXPECT_EQ(area2Boss.boss->flashFrames, 16);
      EXPECT_EQ(area2Boss.hitCooldown, 299);
    }
  }
  // Not in the first substep (the cooldown starts at 0 and must be below it), then every 301.
  EXPECT_EQ(hits, (std::vector<int>{2, 303, 604, 905, 1206}));
  // Just out of reach: no hit.
  ball.x = 150 + 66.001;
  ball.y = -100;
  for (int time = 1601; time <= 2000; ++time) UpdateArea2Boss(time, ball);
  EXPECT_EQ(area2Boss.hitPoints, 1);
  ball.x = 150 + 66;
  UpdateArea2Boss(2001, ball);
  EXPECT_EQ(area2Boss.hitPoints, -1);  // the last hit, and the burn-out's first substep
}

TEST_F(Area2BossFight, PhaseOneTimetable) {
  ball.x = 30;
  ball.y = 120;
  const double aimL = Aim(-50), aimR = Aim(350);
  const auto shots = Run(12000, 24000);
  auto cycle = [&](int base) {
    return std::vector<Shot>{
        {base + 1200, kBomb, 350, -300, kPi / 2},     {base + 1200, kBomb, -50, -300, kPi / 2},
        {base + 1200, kBomb, 150, -300, kPi / 2},     {base + 4200, kBullet, -50, -300, aimL},
        {base + 4800, kBullet, 150, -300, aimR},      {base + 7200, kBomb, 350, -300, 3 * kPi / 4},
        {base + 7800, kBomb, -50, -300, kPi / 4},     {base + 10200, kBullet, 150, -300, 5 * kPi / 8},
        {base + 10200, kBullet, 150, -300, 3 * kPi / 8}};
  };
  ExpectShots(shots, cycle(12000));
  EXPECT_EQ(area2Boss.phaseOneTime, 12001);
}

TEST_F(Area2BossFight, PhaseTwoStartsItsOwnTimetableAtTheThirdHit) {
  // Three hits at 2, 303 and T = 604 (the third leaves hitPoints 3).
  InReach();
  Run(1, 604);
  ASSERT_EQ(area2Boss.hitPoints, 3);
  EXPECT_EQ(area2Boss.phaseOneTime, 603);
  ball.x = 420;
  ball.y = 60;
  const double aimL = Aim(-50), aimM = Aim(150), aimR = Aim(350);
  const double halfL = (aimL + kPi / 2) / 2, halfR = (aimR + kPi / 2) / 2;
  const auto shots = Run(605, 604 + 12000);
  const int t = 603;  // phase two's c is time - 603
  ExpectShots(shots, {{t + 1200, kBomb, 350, -300, halfR},
                      {t + 1200, kBomb, -50, -300, halfL},
                      {t + 1200, kBomb, 150, -300, kPi / 2},
                      {t + 4200, kBullet, -50, -300, aimL},
                      {t + 4500, kBullet, 350, -300, aimR},
                      {t + 4800, kBullet, 150, -300, aimM},
                      {t + 7200, kBomb, 350, -300, 3 * kPi / 4},
                      {t + 7200, kBomb, -50, -300, kPi / 4},
                      {t + 7200, kLob, 150, -300, -kPi / 2},
                      {t + 9600, kLob, 150, -300, -kPi / 2},
                      {t + 10200, kBullet, 150, -300, 3 * kPi / 5},
                      {t + 10200, kBullet, 150, -300, 2 * kPi / 5}});
  EXPECT_EQ(area2Boss.phaseOneTime, 603);  // counts only while hitPoints is above 3
}

TEST_F(Area2BossFight, PhaseThreeFollowsTheStageClock) {
  area2Boss.hitPoints = 1;
  area2Boss.phaseOneTime = 5000;  // plays no part any more
  ball.x = -120;
  ball.y = 40;
  const double aimL = Aim(-50), aimM = Aim(150), aimR = Aim(350);
  const double halfL = (aimL + kPi / 2) / 2, halfR = (aimR + kPi / 2) / 2;
  const auto shots = Run(24001, 36000);
  const int t = 24000;
  ExpectShots(shots, {{t + 1200, kBomb, 350, -300, halfR},    {t + 1200, kBomb, -50, -300, halfL},
                      {t + 1200, kBomb, 150, -300, kPi / 2},  {t + 1800, kBullet, 150, -300, aimM},
                      {t + 1800, kBullet, 150, -300, kPi - aimM}, {t + 4200, kBullet, -50, -300, aimL},
                      {t + 4200, kBullet, 350, -300, kPi / 2}, {t + 4500, kBullet, 350, -300, aimR},
                      {t + 4500, kBullet, -50, -300, kPi / 2}, {t + 4800, kBullet, 150, -300, kPi / 2},
                      {t + 7200, kBullet, 350, -300, aimR},   {t + 7300, kBullet, 150, -300, aimM},
                      {t + 7400, kBullet, -50, -300, aimL},   {t + 7500, kBullet, -50, -300, aimL},
                      {t + 7600, kBullet, 150, -300, aimM},   {t + 7700, kBullet, 350, -300, aimR},
                      {t + 9600, kLob, -50, -300, -kPi / 2},  {t + 10000, kLob, 350, -300, -kPi / 2},
                      {t + 10200, kBullet, 150, -300, 5 * kPi / 8}, {t + 10200, kBullet, 150, -300, 3 * kPi / 8}});
  // Straight below the middle port both bullets of c = 1800 fly straight down.
  ball.x = 150;
  ball.y = 100;
  const auto pair = Run(37800, 37800);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_NEAR(pair[0].angle, kPi / 2, 1e-12);
  EXPECT_NEAR(pair[1].angle, kPi / 2, 1e-12);
}

TEST_F(Area2BossFight, BurnOutExplodesEvery300AndClearsFourSecondsAfterTheLastHit) {
  area2Boss.hitPoints = 1;
  area2Boss.hitCooldown = -1;
  RemoveAllEffects();
  InReach();
  const int last = 5000;
  UpdateArea2Boss(last, ball);
  EXPECT_EQ(area2Boss.hitPoints, -1);  // the burn-out starts in the substep of the last hit
  Away();
  std::vector<int> explosions;
  std::vector<Shot> created;
  for (int time = last + 1; time <= last + 3000; ++time) {
    Effect* lastEffect = effects.tail;
    auto made = Run(time, time);
    created.insert(created.end(), made.begin(), made.end());
    for (Effect* e = lastEffect ? lastEffect->next : effects.head; e; e = e->next) {
      EXPECT_EQ(e->kind, kEffectHalfExplosion);
      EXPECT_NE(e->offsetX, nullptr);  // anchored to the world
      EXPECT_GE(e->x, 150 - 60);
      EXPECT_LE(e->x, 150 + 59);
      EXPECT_GE(e->y, -100 - 60);
      EXPECT_LE(e->y, -100 + 59);
      explosions.push_back(time);
    }
  }
  std::vector<int> want;
  for (int k = 1; k <= 10; ++k) want.push_back(last - 1 + 300 * k);
  EXPECT_EQ(explosions, want);
  // No more shots after the defeat (time 1200 of a cycle passed); only the goal, with the eighth.
  ExpectShots(created, {{last + 2399, kActorInvisibleGoal, 150, -50, 0}});
}

TEST_F(Area2BossFight, ARamDuringTheBurnOutCannotSkipTheGoal) {
  // The clock stands at -2399 with the boss in reach: the ram and the burn-out take it past -2400.
  area2Boss.hitPoints = -2399;
  area2Boss.hitCooldown = -1;
  InReach();
  auto made = Run(9000, 9000);
  EXPECT_EQ(area2Boss.hitPoints, -2401);
  ExpectShots(made, {{9000, kActorInvisibleGoal, 150, -50, 0}});
  made = Run(9001, 9700);
  EXPECT_TRUE(made.empty());
}

TEST_F(Area2BossFight, TheDefeatedBossClearsTheStageInPlay) {
  // In the world: the last hit by the stage's own ball, then the stage ends by itself.
  StageState& stage = *built.state;
  area2Boss.hitPoints = 1;
  Player& own = built.ball();
  own.x = 150;
  own.y = -100 + 60;
  own.vx = 0;
  own.vy = 0;
  SimulateFrame(stage, {400, 300, 0, 0});
  EXPECT_EQ(area2Boss.hitPoints, -9);  // hit in the second substep (the cooldown starts at 0)
  // Then the ball rests on the left platform, away from the boss, until the stage ends by itself.
  own.x = 0;
  own.y = 120;
  own.vx = 0;
  own.vy = 0;
  int result = 0;
  for (int frames = 0; frames < 400 && result == 0; ++frames) result = SimulateFrame(stage, {400, 300, 0, 0});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(own.hp, own.maxHp);
  EXPECT_EQ(stage.time, 2 + 2399);
}

}  // namespace
