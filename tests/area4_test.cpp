// Area 4, the cave: the frames and walls that keep the ball in, the late bombardment of its three
// stages, the heavy seesaw, and the boss that is hurt only by its own shots turned back off the
// paddle: its arena, two timetables, the deflection, the hits, the burn-out and the end of the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "content/area4_boss.h"
#include "shell/camera.h"
#include "shell/effects.h"
#include "stage/actor_contact.h"
#include "stage/actors.h"
#include "stage/block_collision.h"
#include "stage/blocks.h"
#include "stage/geometry.h"
#include "stage/player.h"
#include "stage/stage_events.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "support/actor_watch.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Builds a stage of area 4 with the heroine and tears it down at the end.
class Area4 : public testing::Test {
 protected:
  void Start(int stageNumber) { stage = StartSimulation(1, 4, stageNumber); }
  void TearDown() override {
    // A test that ends its stage inside a loop sets the pointer back to null, so this does not end
    // the same stage twice. It also covers a test that an ASSERT left halfway.
    if (stage) EndSimulation(stage);
    RemoveAllEffects();
  }
  Player& Ball() { return *stage->player; }
  StageState* stage = nullptr;
};

// True when a ball placed anywhere on the line from `from` to `to` touches some block: no gap
// along that line lets the ball through.
bool Closed(Vec2 from, Vec2 to, double ballRadius = 16) {
  // Walks the line in steps of one unit and gives up at the first sample that touches nothing. The
  // two ends must differ, since a length of zero would make the division below 0 / 0.
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  for (double t = 0; t <= length; t += 1) {
    const Vec2 p{from.x + (to.x - from.x) * t / length, from.y + (to.y - from.y) * t / length};
    bool touches = false;
    for (const Block* b = blocks.head; b && !touches; b = b->next) {
      // Adding the ball's radius to the block's thickness lets the ball be tested as a point: a
      // block of thickness 10 is touched by a ball of radius 16 whose centre is within 26 of the
      // segment between its ends.
      touches = CapsuleHit({b->endA[0], b->endA[1]}, {b->endB[0], b->endB[1]}, p, b->thickness + ballRadius);
    }
    if (!touches) return false;
  }
  return true;
}

struct Line {
  Vec2 from, to;
};

TEST_F(Area4, TheRunsAndTheLoopAreClosed) {
  // The frame of the runs, and the loop's box with its shelf and the walls of the goal's chamber.
  const std::vector<Line> runs = {{{-400, -280}, {2940, -280}}, {{-400, 300}, {2940, 300}},
                                  {{-400, -280}, {-400, 300}},  {{2940, -280}, {2940, 300}}};
  const std::vector<Line> loop = {{{-350, -140}, {1320, -140}}, {{-350, 1100}, {1320, 1100}},
                                  {{-350, -140}, {-350, 1100}}, {{1320, -140}, {1320, 1100}},
                                  {{-350, 265}, {920, 265}},    {{220, 265}, {220, 690}},
                                  {{220, 690}, {660, 690}},     {{660, 265}, {660, 690}}};
  for (const int stageNumber : {1, 2, 3}) {
    Start(stageNumber);
    for (const Line& line : stageNumber == 3 ? loop : runs) {
      EXPECT_TRUE(Closed(line.from, line.to)) << "stage " << stageNumber << " from (" << line.from.x << ", "
                                              << line.from.y << ") to (" << line.to.x << ", " << line.to.y << ")";
    }
    // The block and actor lists are global, so each stage is torn down before the next is built;
    // otherwise Closed could be satisfied by a wall of the previous stage.
    EndSimulation(stage);
    stage = nullptr;
  }
  // The way round: the shelf ends at x = 920, where the ball drops down the right side.
  Start(3);
  // The counterpart of the checks above: it shows that Closed can report a gap. One free sample is
  // enough for that, so this does not prove the whole span to be open.
  EXPECT_FALSE(Closed({940, 265}, {1300, 265}));
}

TEST_F(Area4, LateBombardmentOnly) {
  for (const int stageNumber : {1, 2, 3}) {
    Start(stageNumber);
    Ball().x = 500;
    Ball().y = 40;
    // New actors are appended at the tail, so an unchanged tail means that the events created
    // nothing that stayed.
    const Actor* last = actors.tail;
    // The events are run directly, without the rest of the simulation, so the ball stays at (500,
    // 40) throughout. At ten substeps a frame and 60 frames a second, 72000 substeps are 120
    // seconds.
    for (int time = 1; time <= 72000; ++time) RunStageEvents(4, stageNumber, time, false, Ball());
    EXPECT_EQ(actors.tail, last) << "stage " << stageNumber << ": nothing in the first two minutes";
    for (int time = 72001; time <= 72300; ++time) RunStageEvents(4, stageNumber, time, false, Ball());
    ASSERT_NE(actors.tail, last);
    EXPECT_EQ(actors.tail->kind, kActorFallingBomb);
    EXPECT_EQ(actors.tail->x, 500);
    // The bomb starts 450 above the ball: 40 - 450 = -410.
    EXPECT_EQ(actors.tail->y, -410);
    // The old tail sits directly before the bomb, so these 300 substeps added exactly one.
    EXPECT_EQ(actors.tail->prev, last);
    EndSimulation(stage);
    stage = nullptr;
  }
}

TEST_F(Area4, HeavySeesawTurnsLessPerImpact) {
  Start(1);
  double spins[2] = {};
  int index = 0;
  // Both kinds get the same impact: a fresh ball 60 to the right of the pivot, falling at 3. Index
  // 0 holds the spin of kind -1 and index 1 that of kind -7.
  for (const int kind : {-1, -7}) {
    Block* seesaw = CreateBlock(0, 1000, 0, kind);
    Player ball;
    InitPlayer(ball, 1);
    ball.x = 60;
    ball.y = 1000 - 25.9;
    ball.vy = 3;
    CollideWithBlock(ball, *seesaw);
    spins[index++] = seesaw->spin;
    RemoveBlock(seesaw);
  }
  // Rules out a missed contact, because a spin of zero would pass the comparison below without
  // showing anything about weight.
  EXPECT_GT(spins[0], 0.0);
  EXPECT_LT(spins[0], spins[1] * 0.7);
}

// ---- The boss ----

class Area4BossFight : public Area4 {
 protected:
  void SetUp() override { Start(4); }
  // Compares addresses and never reads through the pointer it is given, so a test can ask about a
  // shot that the boss code has just removed.
  static bool InList(const Actor* actor) {
    for (const Actor* a = actors.head; a; a = a->next) {
      if (a == actor) return true;
    }
    return false;
  }
};

TEST_F(Area4BossFight, ArenaAsLaidOut) {
  EXPECT_NEAR(cameraX, -249.999, 1e-9);
  EXPECT_NEAR(cameraY, -349.999, 1e-9);
  EXPECT_FALSE(followX);
  EXPECT_FALSE(followY);
  struct Piece {
    double x, y, angle;
    int kind;  // as stored, after the spike remapping
    int damage;
  };
  const std::vector<Piece> expected = {
      {550, -250, kPi / 2, -17, 10}, {550, 150, kPi / 2, -17, 10}, {-250, -250, kPi / 2, -17, 10},
      {-250, 150, kPi / 2, -17, 10}, {350, -350, 0, -18, 10},      {-50, -350, 0, -18, 10},
      {150, 250, 0, -19, 10},        {470, 250, 0, -13, 10},       {-170, 250, 0, -13, 10},
      {150, -350, 0, -21, 0},        {-180, -200, 0, -21, 0},      {480, -200, 0, -21, 0},
      {-120, -220, 0, -18, 0},       {420, -220, 0, -18, 0},       {300, 90, 0, 1, 0},
      {0, 90, 0, 1, 0},              {150, 200, 0, 9, 0}};
  // The list is walked in step with the table, so the order of the blocks is checked along with
  // their values, and the null at the end rules out an extra block.
  const Block* block = blocks.head;
  for (const Piece& piece : expected) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->x, piece.x);
    EXPECT_EQ(block->y, piece.y);
    EXPECT_DOUBLE_EQ(block->angle, piece.angle);
    EXPECT_EQ(block->kind, piece.kind) << "at (" << piece.x << ", " << piece.y << ")";
    EXPECT_EQ(block->damage, piece.damage) << "at (" << piece.x << ", " << piece.y << ")";
    block = block->next;
  }
  EXPECT_EQ(block, nullptr);
  // The paddle is the last block, its bounce lowered from 1.7.
  EXPECT_EQ(area4Boss.paddle, blocks.tail);
  EXPECT_DOUBLE_EQ(area4Boss.paddle->bounce, 1.45);
  ASSERT_NE(area4Boss.boss, nullptr);
  // The boss has to be the first actor: the timetable test clears the shots by removing the tail
  // until only the head is left.
  EXPECT_EQ(area4Boss.boss, actors.head);
  EXPECT_EQ(area4Boss.boss->kind, 10031);
  EXPECT_EQ(area4Boss.boss->x, 150);
  EXPECT_EQ(area4Boss.boss->y, -225);
  EXPECT_EQ(area4Boss.boss->radius, 100);
  EXPECT_EQ(area4Boss.hitPoints, 5);
  EXPECT_EQ(area4Boss.trackedShot, nullptr);
  EXPECT_EQ(area4Boss.reflectedShot, nullptr);
}

struct Shot {
  int time;  // within the cycle
  int kind;
  double x, y, angle;
};

// One cycle's shots at the player's place (px, py), in the order of creation.
std::vector<Shot> Timetable(bool phaseTwo, double px, double py) {
  // Angles run from the x axis towards positive y, which points down. For a player at (60, 64),
  // aimB is atan2(289, -90), about 1.87, slightly to the left of straight down at pi / 2.
  const double aimB = std::atan2(py + 225, px - 150);
  const double aimL = std::atan2(py + 200, px + 180);
  const double aimR = std::atan2(py + 200, px - 480);
  // The two shots at 4200 ignore the player: 3 pi / 4 sends the right one down and to the left, pi
  // / 4 the left one down and to the right.
  std::vector<Shot> shots = {{1200, 11, 150, -225, aimB},       {2400, 10032, 150, -225, aimB},
                             {4200, 21, 480, -200, 3 * kPi / 4}, {4200, 21, -180, -200, kPi / 4}};
  // Added here and not at the end because the test compares shots by index, so the expected list
  // must follow the order of creation.
  if (phaseTwo) shots.push_back({4800, 11, 150, -225, kPi / 2});
  shots.push_back({6000, 10032, 480, -200, aimR});
  // Phase two throws five lobs 170 apart, phase one three lobs 250 apart, both centred on x = 150.
  const std::vector<double> lobs = phaseTwo ? std::vector<double>{-190, -20, 150, 320, 490}
                                            : std::vector<double>{-100, 150, 400};
  for (const double x : lobs) shots.push_back({6600, 31, x, -300, -kPi / 2});
  shots.push_back({9300, 11, 150, -225, aimB});
  shots.push_back({9600, 10032, -180, -200, aimL});
  return shots;
}

TEST_F(Area4BossFight, TwoTimetablesOnTheStageClock) {
  struct Phase {
    int hitPoints;
    bool phaseTwo;
  };
  Ball().x = 60;
  Ball().y = 64;
  // The values 3 and 2 lie on either side of the change of timetable; 5 and 1 are the far ends.
  for (const Phase& phase : {Phase{5, false}, Phase{3, false}, Phase{2, true}, Phase{1, true}}) {
    area4Boss.hitPoints = phase.hitPoints;
    const std::vector<Shot> expected = Timetable(phase.phaseTwo, Ball().x, Ball().y);
    // The second cycle: the timetable repeats every 10800 substeps.
    std::vector<Shot> fired;
    for (int time = 10801; time <= 21600; ++time) {
      // Only the boss's script runs here, not the motion of the actors, so each shot is still at
      // its starting point when it is recorded and the aim keeps referring to the same player
      // position.
      for (const Actor* a : ActorsCreatedBy([&] { UpdateArea4Boss(time, Ball()); })) {
        fired.push_back({time - 10800, a->kind, a->x, a->y, a->angle});
      }
    }
    ASSERT_EQ(fired.size(), expected.size()) << "hit points " << phase.hitPoints;
    for (size_t i = 0; i < fired.size(); ++i) {
      EXPECT_EQ(fired[i].time, expected[i].time) << "hit points " << phase.hitPoints << ", shot " << i;
      EXPECT_EQ(fired[i].kind, expected[i].kind) << "hit points " << phase.hitPoints << ", shot " << i;
      EXPECT_EQ(fired[i].x, expected[i].x) << "hit points " << phase.hitPoints << ", shot " << i;
      EXPECT_EQ(fired[i].y, expected[i].y) << "hit points " << phase.hitPoints << ", shot " << i;
      EXPECT_NEAR(fired[i].angle, expected[i].angle, 1e-12) << "hit points " << phase.hitPoints << ", shot " << i;
    }
    EXPECT_EQ(area4Boss.hitPoints, phase.hitPoints);  // the player's touches never count
    while (actors.head->next) RemoveActor(actors.tail);
    // The loop above has just removed the tracked shot, and the next pass would otherwise start
    // with a reference to an actor that is gone.
    area4Boss.trackedShot = nullptr;
  }
}

TEST_F(Area4BossFight, ANewDeflectableShotForgetsTheOldOnes) {
  // About 336 from the boss's centre, far beyond the reach of 112, so the update below cannot take
  // it for a hit and clear the reference for that reason.
  Actor* rebound = CreateActor(400, 0, -kPi / 2, 10033);
  area4Boss.reflectedShot = rebound;
  UpdateArea4Boss(2400, Ball());
  Actor* first = area4Boss.trackedShot;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->kind, 10032);
  EXPECT_EQ(area4Boss.reflectedShot, nullptr);
  EXPECT_TRUE(InList(rebound));  // it flies on, but can no longer hurt the boss
  UpdateArea4Boss(6000, Ball());
  EXPECT_NE(area4Boss.trackedShot, first);
  EXPECT_TRUE(InList(first));
  EXPECT_EQ(first->lifetime, -1);
}

TEST_F(Area4BossFight, DeflectionMirrorsTheShotAboutThePaddle) {
  struct Case {
    const char* what;
    double paddleAngle;
    double x, y;  // the shot's centre
    double angle;
    double rebound;
  };
  // The second offset is along 0.3 - pi / 2, the paddle's normal on its upper side. The shot's
  // centre comes to about (194.1, 192.7), and 20 is inside the reach of 22.
  const double onTilted = 40;  // along the paddle turned by 0.3, then 20 out from its face
  const double tx = 150 + onTilted * std::cos(0.3) + 20 * std::cos(0.3 - kPi / 2);
  const double ty = 200 + onTilted * std::sin(0.3) + 20 * std::sin(0.3 - kPi / 2);
  // One rule gives all the rebounds: 2n + pi - angle, where n points from the paddle's nearest
  // point to the shot. On the level face n is -pi / 2, which turns pi / 4 into -pi / 4. At the
  // right end the nearest point is (350, 200) and the offset (15, -15), so n is -pi / 4 and a shot
  // arriving at pi leaves at -pi / 2, straight up.
  const std::vector<Case> cases = {
      {"falling straight down on the level paddle", 0, 100, 179, kPi / 2, -kPi / 2},
      {"arriving at pi/4", 0, 100, 179, kPi / 4, -kPi / 4},
      {"falling on the face of a paddle turned by 0.3", 0.3, tx, ty, kPi / 2, -kPi / 2 + 0.6},
      {"touching the right end", 0, 365, 185, kPi, 2 * std::atan2(185.0 - 200, 365.0 - 350)},
      {"touching the left end from below", 0, -60, 215, -kPi / 4, 2 * std::atan2(15.0, -10.0) + kPi / 4 + kPi},
  };
  for (const Case& c : cases) {
    Block& paddle = *area4Boss.paddle;
    paddle.angle = c.paddleAngle;
    // Setting the angle alone leaves the stored ends where they were, so they are recomputed
    // before the shot is tested against the paddle.
    UpdateBlockEnds(paddle);
    Actor* shot = CreateActor(c.x, c.y, c.angle, 10032);
    area4Boss.trackedShot = shot;
    // The timetable has nothing at time 1, so any new actor comes from the deflection.
    UpdateArea4Boss(1, Ball());
    EXPECT_EQ(area4Boss.trackedShot, nullptr) << c.what;
    EXPECT_FALSE(InList(shot)) << c.what;
    const Actor* rebound = area4Boss.reflectedShot;
    ASSERT_NE(rebound, nullptr) << c.what;
    EXPECT_EQ(rebound->kind, 10033) << c.what;
    EXPECT_EQ(rebound->x, c.x) << c.what;
    EXPECT_EQ(rebound->y, c.y) << c.what;
    // Velocities are compared instead of angles because angles may differ by full turns: the left
    // end case expects about 8.24, the same direction as 1.96.
    EXPECT_NEAR(rebound->vx, 3 * std::cos(c.rebound), 1e-9) << c.what;
    EXPECT_NEAR(rebound->vy, 3 * std::sin(c.rebound), 1e-9) << c.what;
    RemoveActor(area4Boss.reflectedShot);
    area4Boss.reflectedShot = nullptr;
  }
  // Out of reach of the paddle (12 + 10) the shot flies on.
  Block& paddle = *area4Boss.paddle;
  paddle.angle = 0;
  UpdateBlockEnds(paddle);
  Actor* shot = CreateActor(100, 200 - 22.5, kPi / 2, 10032);
  area4Boss.trackedShot = shot;
  UpdateArea4Boss(1, Ball());
  EXPECT_EQ(area4Boss.trackedShot, shot);
  EXPECT_EQ(area4Boss.reflectedShot, nullptr);
}

TEST_F(Area4BossFight, AReboundWithinReachHurtsTheBoss) {
  struct Case {
    double distance;
    bool hits;
  };
  // The reach is the boss's radius of 100 plus 12 for the shot, so 112 and 113 bracket it.
  for (const Case& c : {Case{112, true}, Case{113, false}, Case{60, true}}) {
    area4Boss.hitPoints = 5;
    // A hit in the previous pass leaves 16 here, which would spoil the check for a miss.
    area4Boss.boss->flashFrames = 0;
    Actor* rebound = CreateActor(150 + c.distance * std::cos(0.5), -225 + c.distance * std::sin(0.5), -kPi / 2, 10033);
    area4Boss.reflectedShot = rebound;
    UpdateArea4Boss(1, Ball());
    EXPECT_EQ(area4Boss.hitPoints, c.hits ? 4 : 5) << "at " << c.distance;
    EXPECT_EQ(area4Boss.boss->flashFrames, c.hits ? 16 : 0) << "at " << c.distance;
    EXPECT_EQ(area4Boss.reflectedShot, c.hits ? nullptr : rebound) << "at " << c.distance;
    EXPECT_EQ(InList(rebound), !c.hits) << "at " << c.distance;
    // After a hit the boss's update has already removed the rebound, so only one that missed is
    // removed here.
    if (!c.hits) RemoveActor(rebound);
    area4Boss.reflectedShot = nullptr;
  }
}

TEST_F(Area4BossFight, TouchingAShotMakesTheBossForgetIt) {
  struct Case {
    int kind;
    // A pointer to member lets the same steps check either of the boss's two references.
    Actor* Area4BossState::*reference;
  };
  for (const Case& c : {Case{10032, &Area4BossState::trackedShot}, Case{10033, &Area4BossState::reflectedShot}}) {
    Actor* shot = CreateActor(Ball().x + 20, Ball().y, kPi, c.kind);
    area4Boss.*c.reference = shot;
    const int hp = Ball().hp;
    EXPECT_EQ(UpdateActorContact(*shot, Ball()), -1) << c.kind;
    // The touched shot is about to be removed, so the boss must let go of it first, or its next
    // update would work on an actor that no longer exists.
    EXPECT_EQ(area4Boss.*c.reference, nullptr) << c.kind;
    EXPECT_EQ(Ball().hp, hp - 30) << c.kind;
    RemoveActor(shot);
  }
  // Bouncing off the boss does it no harm.
  Ball().x = 150;
  // This is 110 below the boss's centre, outside its radius of 100, so the contact depends on the
  // ball's own size too.
  Ball().y = -115;
  EXPECT_EQ(UpdateActorContact(*area4Boss.boss, Ball()), 1);
  UpdateArea4Boss(1, Ball());
  EXPECT_EQ(area4Boss.hitPoints, 5);
}

TEST_F(Area4BossFight, BurnOutThenTheInvisibleGoal) {
  area4Boss.hitPoints = 0;
  std::vector<int> explosions;
  int goalAt = 0;
  for (int substep = 1; substep <= 2400; ++substep) {
    // Taken before the update, so that a changed tail afterwards marks a substep in which an
    // explosion was added.
    const Effect* lastEffect = effects.tail;
    // The clock passes the timetable's times: a beaten boss fires nothing.
    for (const Actor* a : ActorsCreatedBy([&] { UpdateArea4Boss(substep, Ball()); })) {
      EXPECT_EQ(a->kind, kActorInvisibleGoal) << "at " << substep;
      EXPECT_EQ(a->x, 150);
      EXPECT_EQ(a->y, -50);
      goalAt = substep;
    }
    if (effects.tail != lastEffect) {
      explosions.push_back(substep);
      EXPECT_EQ(effects.tail->kind, kEffectHalfExplosion);
      EXPECT_LE(std::abs(effects.tail->x - 150), 60);
      EXPECT_LE(std::abs(effects.tail->y + 225), 60);
    }
  }
  EXPECT_EQ(explosions, (std::vector<int>{300, 600, 900, 1200, 1500, 1800, 2100, 2400}));
  EXPECT_EQ(goalAt, 2400);
  // Once the boss is beaten its hit points serve as the clock of the burn-out: each update takes
  // one off, from 0 down to -2400.
  EXPECT_EQ(area4Boss.hitPoints, -2400);
}

TEST_F(Area4BossFight, TheFifthHitClearsTheStageFourSecondsLater) {
  Ball().hp = Ball().maxHp = 1000000;  // nothing else may end the stage
  area4Boss.hitPoints = 1;
  // A rebound 165 from the boss's centre flying straight at it: within reach (112) after 177 moves,
  // tested in the events of substep 178.
  area4Boss.reflectedShot = CreateActor(150, -60, -kPi / 2, 10033);
  int result = 0;
  int defeatedAt = 0;
  for (int frame = 0; frame < 400 && result == 0; ++frame) {
    result = SimulateFrame(*stage, {700, 100, 0, 0});
    // The result is seen only when a frame is over, by which time the count may have run below
    // zero. Adding it to the clock gives the substep of the hit: at time 180 with -2 hit points,
    // 180 - 2 = 178.
    if (!defeatedAt && area4Boss.hitPoints <= 0) defeatedAt = stage->time - (-area4Boss.hitPoints);
  }
  EXPECT_EQ(defeatedAt, 178);
  EXPECT_EQ(result, 1);
  // The total of 2578 is not a multiple of ten, so the simulation stops within the frame, at the
  // substep that clears the stage.
  EXPECT_EQ(stage->time, 178 + 2400);
}

}  // namespace
