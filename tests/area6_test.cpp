// Area 6, the bamboo grove: the layouts of its three runs, their bullet scripts, the wall of large
// bullets, and the boss that only its own missiles can hurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "content/area6.h"
#include "content/area6_boss.h"
#include "shell/camera.h"
#include "shell/effects.h"
#include "shell/input_state.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "stage/stage_world.h"

namespace {

// Checks area 6 against the real simulation code, first the laid-out stages, then the scripts,
// then the boss. Layout tests build a stage and compare the global block and actor lists with
// hand-written tables. Script tests need no stage: they call one update function at a chosen time
// and look at what it added to the actor list. Boss tests build stage 4 and mostly step its script
// by hand, reading the shared record area6Boss after each call. Since the lists and that record
// are global, a stage must be ended before the next one is built.
constexpr double kPi = std::numbers::pi;
constexpr double kUp = kPi / 2;

// A stage of area 6 built as play begins; torn down after the test.
class Area6 : public ::testing::Test {
 protected:
  // Overwrites run without ending the stage it pointed to, so a test that builds several stages
  // has to end the old one first.
  StageState& Start(int stage, int character = 1) {
    run = StartSimulation(character, 6, stage);
    return *run;
  }
  // Also runs when a failed ASSERT has left the test body early, with run still set. The two lists
  // are emptied as well, since tests put actors in them by hand.
  void TearDown() override {
    if (run) EndSimulation(run);
    RemoveAllActors();
    RemoveAllEffects();
  }
  StageState* run = nullptr;
};

// Position must match exactly and the angle within 1e-12. The first match in list order is
// returned, so a block laid twice looks the same as one laid once.
const Block* FindBlock(int kind, double x, double y, double angle) {
  for (const Block* block = blocks.head; block; block = block->next) {
    if (block->kind == kind && block->x == x && block->y == y && std::fabs(block->angle - angle) < 1e-12) return block;
  }
  return nullptr;
}

int CountBlocks(const std::function<bool(const Block&)>& test) {
  int count = 0;
  for (const Block* block = blocks.head; block; block = block->next) count += test(*block) ? 1 : 0;
  return count;
}

// The pointers belong to the actor list and must not be used after the actors they name are
// removed.
std::vector<const Actor*> ActorsOfKind(int kind) {
  std::vector<const Actor*> found;
  for (const Actor* actor = actors.head; actor; actor = actor->next) {
    if (actor->kind == kind) found.push_back(actor);
  }
  return found;
}

int EffectCount() {
  int count = 0;
  for (const Effect* effect = effects.head; effect; effect = effect->next) ++count;
  return count;
}

// Equality is exact and member by member, which lets whole vectors of spots go straight into
// EXPECT_EQ.
struct Spot {
  double x, y;
  bool operator==(const Spot&) const = default;
};

// Keeps the order of the actor list, so the expected spots must be written in that order too.
std::vector<Spot> SpotsOf(int kind) {
  std::vector<Spot> spots;
  for (const Actor* actor : ActorsOfKind(kind)) spots.push_back({actor->x, actor->y});
  return spots;
}

// Groups of sweets as the tables give them: a first sweet, a step, a count.
std::vector<Spot> Groups(std::initializer_list<Spot> firsts, double dx, double dy, int count) {
  std::vector<Spot> spots;
  for (const Spot& first : firsts) {
    // One group is finished before the next begins. For example, a first sweet at (360, 60) with
    // dx 45, dy 0 and count 4 gives x = 360, 405, 450, 495, all at y = 60.
    for (int k = 0; k < count; ++k) spots.push_back({first.x + dx * k, first.y + dy * k});
  }
  return spots;
}

// ---- Layouts ----

struct BlockRow {
  int stage;
  int kind;  // as stored, after the spike remapping
  double x, y, angle;
  int damage;
};

TEST_F(Area6, EveryStageLaysTheBlocksOfItsTable) {
  const BlockRow rows[] = {
      // Stage 1: the frame (the floor hurts 16), lifts, hazards, the seesaw, the start plate.
      {1, -13, -400, -200, kUp, 10}, {1, -13, 2940, 200, kUp, 10},
      {1, -19, -200, -280, 0, 10},   {1, -19, 2740, -280, 0, 10},
      {1, -19, -200, 300, 0, 16},    {1, -19, 2740, 300, 0, 16},
      {1, -12, 0, 90, 0.1, 0},       {1, 1, 180, 150, 0, 0},        {1, 1, 2660, 114, 0, 0},
      {1, 11, 1260, 50, 0.1, 0},     {1, 11, 1400, 200, 0.03, 0},
      {1, -11, 370, -80, 0, 10},     {1, -11, 980, -130, 0, 10},    {1, -11, 1400, -45, kUp, 10},
      {1, -14, 640, -60, 0, 10},     {1, -14, 640, 90, 0, 10},      {1, -14, 2160, 265, kUp, 10},
      {1, -14, 1140, 210, 0, 30},    {1, -11, 2160, -85, 0, 30},    {1, -1, 2530, -40, kUp, 0},
      // Stage 2: the closed frame and shelf, spikes, the funnel, the gun ports.
      {2, -19, 0, -160, 0, 10},      {2, -13, 1160, -160, 0, 10},   {2, -19, 1060, 1300, 0, 10},
      {2, -13, -100, 1300, 0, 10},   {2, -19, -200, 1100, kUp, 10}, {2, -13, -200, -60, kUp, 10},
      {2, -19, 1260, 40, kUp, 10},   {2, -13, 1260, 1200, kUp, 10}, {2, -19, 30, 250, 0, 10},
      {2, -19, 450, 250, 0, 10},     {2, -12, 0, 90, 0.1, 0},       {2, 1, 190, 170, 0, 0},
      {2, 1, 640, 1170, 0, 0},       {2, 11, 1030, 150, -0.1, 0},   {2, -11, 645, 125, kUp, 30},
      {2, -19, 435, 475, kUp, 30},   {2, -19, 1030, 450, 0, 30},    {2, -13, 825, 575, kUp, 30},
      {2, -17, 360, 920, kPi / 4, 30}, {2, -17, 930, 920, -kPi / 4, 30},
      {2, -24, 645, 25, 0, 0},       {2, -24, 655, 150, 0, 0},      {2, -24, 550, 530, 0, 0},
      {2, -24, 435, 700, 0, 0},      {2, -24, 825, 700, 0, 0},      {2, -24, 510, 900, 0, 0},
      {2, -24, 780, 900, 0, 0},      {2, -11, 530, 870, 0, 10},     {2, -11, 760, 870, 0, 10},
      // Stage 3: the frame of stage 1, the line of platforms, the hanging and standing bars.
      {3, -19, -200, 300, 0, 16},    {3, -19, 2740, 300, 0, 16},    {3, -13, 2940, -200, kUp, 10},
      {3, 1, 180, 170, 0, 0},        {3, 1, 2675, 140, 0, 0},       {3, -11, 910, -110, kUp, 10},
      {3, -11, 1345, -140, kUp, 10}, {3, -11, 2040, -90, kUp, 10},  {3, -11, 1555, 120, kUp, 10},
  };
  // The check runs one way: every row must have its block, but a block without a row goes
  // unnoticed here. The next tests pin down some of the totals.
  for (int stage = 1; stage <= 3; ++stage) {
    Start(stage);
    for (const BlockRow& row : rows) {
      if (row.stage != stage) continue;
      const Block* block = FindBlock(row.kind, row.x, row.y, row.angle);
      ASSERT_NE(block, nullptr) << "stage " << stage << " kind " << row.kind << " at " << row.x << ", " << row.y;
      EXPECT_EQ(block->damage, row.damage) << "stage " << stage << " at " << row.x << ", " << row.y;
    }
    EndSimulation(run);
    // Cleared so that TearDown does not end the same stage a second time.
    run = nullptr;
  }
}

TEST_F(Area6, PlatformsLiftsAndCameraOfEachStage) {
  struct Case {
    int stage;
    bool followX, followY;
    int platforms, sliders, seesaws;
    Spot goal;
  } const cases[] = {
      {1, true, false, 9, 2, 1, {2660, -50}},
      {2, true, true, 7, 1, 0, {645, 1045}},
      {3, true, false, 11, 0, 0, {2672, 30}},
  };
  for (const Case& c : cases) {
    Start(c.stage);
    EXPECT_EQ(followX, c.followX) << c.stage;
    EXPECT_EQ(followY, c.followY) << c.stage;
    EXPECT_EQ(CountBlocks([](const Block& b) { return b.kind == 1; }), c.platforms) << c.stage;
    EXPECT_EQ(CountBlocks([](const Block& b) { return b.kind == 11; }), c.sliders) << c.stage;
    // The seesaw is counted by its flag together with its inertia, not by its kind, so both must
    // be right for stage 1 to reach one.
    EXPECT_EQ(CountBlocks([](const Block& b) { return b.seesaw && b.inertia == 8000; }), c.seesaws) << c.stage;
    // Comparing with a vector of one element also demands that the stage has exactly one goal.
    EXPECT_EQ(SpotsOf(kActorGoal), std::vector<Spot>{c.goal}) << c.stage;
    EndSimulation(run);
    run = nullptr;
  }
}

TEST_F(Area6, SweetsAndCratesStandWhereTheTablesPutThem) {
  Start(1);
  EXPECT_EQ(SpotsOf(kActorSweet), Groups({{360, 60}, {930, 0}, {2080, 10}, {2080, 60}}, 45, 0, 4));
  // run may stay stale here because Start replaces it at once. The last stage built in this test
  // is left to TearDown.
  EndSimulation(run);

  Start(2);
  EXPECT_EQ(SpotsOf(kActorSweet),
            Groups({{645, -135}, {690, -135}, {1045, 100}, {750, 500}, {635, 615}, {635, 750}}, 0, 45, 3));
  EndSimulation(run);

  Start(3);
  // A single row of 18 sweets, from x = 300 to 300 + 150 * 17 = 2850.
  EXPECT_EQ(SpotsOf(kActorSweet), Groups({{300, 50}}, 150, 0, 18));
  EXPECT_EQ(SpotsOf(-101), (std::vector<Spot>{{767, 230}, {2200, 230}}));
  EXPECT_EQ(SpotsOf(kActorBreakableCrate), (std::vector<Spot>{{2300, -20}, {2300, 70}}));
  // The hanging bar at (475, -100) is laid twice.
  EXPECT_EQ(CountBlocks([](const Block& b) { return b.kind == -11 && b.x == 475 && b.y == -100; }), 2);
}

TEST_F(Area6, StageThreesLineOfPlatformsLeavesNoPitWhileTheyLieFlat) {
  // Laid flat, neighbouring platforms (and the standing bar between the sixth and the seventh)
  // leave less room between them than the ball needs to fall through: the race against the wall
  // is lost by bouncing badly, not by a hole in the way.
  StageState& stage = Start(3);
  // The ball's diameter is the narrowest opening it can fall through.
  const double ball = 2 * stage.player->radius;
  std::vector<const Block*> line;
  for (const Block* block = blocks.head; block; block = block->next) {
    if (block->kind == 1) line.push_back(block);
  }
  // The gaps are measured between neighbours from left to right, and list order does not promise
  // that.
  std::sort(line.begin(), line.end(), [](const Block* a, const Block* b) { return a->x < b->x; });
  const Block* post = FindBlock(-11, 1555, 120, kUp);
  ASSERT_NE(post, nullptr);
  ASSERT_EQ(line.size(), 11u);
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const Block& left = *line[i];
    const Block& right = *line[i + 1];
    if (left.x < post->x && post->x < right.x) {
      // The post stands upright, so only horizontal distance counts. Thickness is taken off once
      // for each piece because it reaches out from the centre line: the free room runs from endB
      // plus the platform's thickness to the post's centre minus its own.
      EXPECT_LT(post->x - left.endB[0] - left.thickness - post->thickness, ball) << left.x;
      EXPECT_LT(right.endA[0] - post->x - right.thickness - post->thickness, ball) << right.x;
      continue;
    }
    // Neighbours may lie at different heights, so this is the straight distance between the facing
    // ends: endB is the right end of the left platform, endA the left end of the right one.
    const double gap = std::hypot(right.endA[0] - left.endB[0], right.endA[1] - left.endB[1]);
    EXPECT_LT(gap - left.thickness - right.thickness, ball) << left.x;
  }
}

// ---- Scripts ----

struct Made {
  int kind;
  double x, y, angle;
};

// What one call of a script creates, with the player at (px, py).
std::vector<Made> Script(void (*script)(int, Player&), int time, double px, double py) {
  // A bare player is enough, because the scripts take only the time and the player. Stage and
  // blocks play no part in these calls.
  Player player;
  InitPlayer(player, 1);
  player.x = px;
  player.y = py;
  // Emptied first, so that whatever is in the list afterwards came from this one call.
  RemoveAllActors();
  script(time, player);
  std::vector<Made> made;
  for (const Actor* actor = actors.head; actor; actor = actor->next) {
    // Copied into plain values, since the actors themselves are removed before the function
    // returns.
    made.push_back({actor->kind, actor->x, actor->y, actor->angle});
  }
  RemoveAllActors();
  return made;
}

void ExpectMade(const std::vector<Made>& made, const std::vector<Made>& expected, const std::string& label) {
  // A failed ASSERT leaves only this helper, not the calling test. It keeps the loop below from
  // indexing past the shorter vector, and the caller goes on to its next case.
  ASSERT_EQ(made.size(), expected.size()) << label;
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].kind, expected[i].kind) << label << " #" << i;
    EXPECT_EQ(made[i].x, expected[i].x) << label << " #" << i;
    EXPECT_EQ(made[i].y, expected[i].y) << label << " #" << i;
    EXPECT_NEAR(made[i].angle, expected[i].angle, 1e-12) << label << " #" << i;
  }
}

TEST(Area6Scripts, StageOneDropsBulletsAndAimsMoreOncePastTheMiddle) {
  const Made drop{11, 1800, -330, kUp};
  // 7200 is 3 * 2400 and also 4 * 1800, so both timers fall due together. The 1800 timer needs the
  // player beyond x = 1700, which is why a player at x = 100 gets one bullet and one at 1800 gets
  // two. At 3000 the pair is aimed: from (2160, -310) to a player at (1800, 100) is -360 across
  // and 410 down.
  struct Case {
    int time;
    double px, py;
    std::vector<Made> made;
  } const cases[] = {
      {2400, 0, 0, {drop}},
      {1800, 1700, 0, {}},                 // only beyond x = 1700
      {1800, 1701, 0, {drop}},
      {7200, 1800, 0, {drop, drop}},       // both timers: two bullets from the same point
      {7200, 100, 0, {drop}},
      {3000, 1800, 100,
       {{11, 2160, -310, std::atan2(410.0, -360.0)}, {11, 2160, 310, std::atan2(-210.0, -360.0)}}},
      {3000, 1000, 100, {}},
      {4200, 1800, 100, {}},
      {72300, 500, 100, {{kActorFallingBomb, 500, -350, kUp}}},
  };
  for (const Case& c : cases) {
    ExpectMade(Script(UpdateArea6Stage1, c.time, c.px, c.py), c.made, "time " + std::to_string(c.time));
  }
}

TEST(Area6Scripts, StageTwoFiresThreeVolleysFromItsPortsEveryFiveSeconds) {
  // The muzzles sit exactly on five of the seven kind -24 blocks in the layout table. With y
  // growing downwards, -kUp fires up the screen, 0 to the right and -kPi to the left.
  const std::vector<Made> volley = {
      {11, 645, 25, -kUp}, {11, 655, 150, 0}, {11, 550, 530, 0}, {11, 435, 700, 0}, {11, 825, 700, -kPi}};
  // The cycle is 3000 substeps, with volleys at 0, 300 and 600 into it. 3900 is 900 into the
  // second cycle and therefore quiet.
  for (const int time : {300, 600, 3000, 3300, 3600, 6000}) {
    ExpectMade(Script(UpdateArea6Stage2, time, 0, 0), volley, "time " + std::to_string(time));
  }
  for (const int time : {1, 299, 900, 2700, 3001, 3900}) {
    ExpectMade(Script(UpdateArea6Stage2, time, 0, 0), {}, "time " + std::to_string(time));
  }
  // 72900 is 24 * 3000 + 900, a quiet moment of the volley cycle, so the bomb comes alone. It
  // starts 450 above the player: 20 - 450 = -430.
  ExpectMade(Script(UpdateArea6Stage2, 72900, 10, 20), {{kActorFallingBomb, 10, -430, kUp}}, "late");
}

TEST(Area6Scripts, StageThreeReleasesItsWallOnceAtTheFirstSubstep) {
  std::vector<Made> wall;
  // Centres stand 32 apart, from y = -270 down to -270 + 32 * 18 = 306.
  for (int i = 0; i < 19; ++i) wall.push_back({kActorLargeBullet, -450, -270.0 + 32 * i, 0});
  ExpectMade(Script(UpdateArea6Stage3, 1, 0, 0), wall, "time 1");
  EXPECT_EQ(wall.back().y, 306);
  for (const int time : {2, 600, 72000}) ExpectMade(Script(UpdateArea6Stage3, time, 0, 0), {}, std::to_string(time));
  ExpectMade(Script(UpdateArea6Stage3, 72300, 0, 0), {{kActorFallingBomb, 0, -450, kUp}}, "late");
}

TEST(Area6Scripts, TheWallCrossesTheStageAndFliesOnThroughTheRightWall) {
  Player player;
  InitPlayer(player, 1);
  UpdateArea6Stage3(1, player);
  // 1.5 pixels a frame: after 2270 frames the whole wall is past the right wall at x = 2940.
  for (int substep = 0; substep < 22700; ++substep) {
    UpdateActors();
    MoveActors();
  }
  const std::vector<const Actor*> wall = ActorsOfKind(kActorLargeBullet);
  // All nineteen must still be there, so the check also fails if a bullet's lifetime ends before
  // the crossing does.
  ASSERT_EQ(wall.size(), 19u);
  for (const Actor* bullet : wall) EXPECT_GT(bullet->x, 2950);
  RemoveAllActors();
}

TEST_F(Area6, ALargeBulletTakes175HitPointsAndIsUsedUp) {
  // From full health the heroine and her double survive one touch; the elder and the fragile
  // route do not.
  const struct {
    int character;
    int hpLeft;
  } cases[] = {{1, 5}, {2, 55}, {3, 0}, {4, 0}};
  for (const auto& c : cases) {
    StageState& stage = Start(3, c.character);
    Player& ball = *stage.player;
    ball.x = -370;  // just inside the left wall, level with the sixth bullet
    ball.y = -270 + 32 * 5;
    ball.vx = ball.vy = 0;
    // Without gravity or speed the ball waits at its height until the wall reaches it, so any
    // later movement to the right comes from the hit.
    ball.gravity = 0;
    int result = 0;
    while (ball.hp == ball.maxHp && stage.time < 6000) result = SimulateFrame(stage, {400, 300, 0, 0});
    EXPECT_EQ(ball.hp, c.hpLeft) << c.character;
    // Only the bullet that struck is gone. Its neighbours, 32 above and below, neither vanish nor
    // add their own damage.
    EXPECT_EQ(ActorsOfKind(kActorLargeBullet).size(), 18u) << c.character;
    EXPECT_GT(ball.vx, 0) << c.character;  // knocked on along the wall's way
    // Allows a few frames for the loss to be reported after the hit. The loop stops at the first
    // nonzero result, so a -1 is not overwritten by a later frame.
    for (int frame = 0; frame < 3 && result == 0; ++frame) result = SimulateFrame(stage, {400, 300, 0, 0});
    EXPECT_EQ(result, c.hpLeft > 0 ? 0 : -1) << c.character;
    EndSimulation(run);
    run = nullptr;
  }
}

// ---- The boss ----

class Area6Boss : public Area6 {
 protected:
  StageState& StartFight() {
    area6Boss = Area6BossState{nullptr, -7, nullptr, 2.5, 321};  // left over from an earlier attempt
    StageState& stage = Start(4);
    ball.x = 0;
    ball.y = 0;
    return stage;
  }
  // Runs the script until a missile is launched; the number of calls it took.
  int UntilLaunch() {
    int calls = 0;
    // The cap ends the loop if no missile ever comes, and the count of 5000 then fails the callers
    // that expect 900. Only the boss's script runs here, not the actors' own update or movement,
    // so a launched missile stays where it appeared.
    while (!area6Boss.missile && calls < 5000) {
      UpdateArea6Boss(ball);
      ++calls;
    }
    return calls;
  }
  // A separate player from the stage's own. It is handed to the boss's script directly, so a test
  // can place the target freely; SimulateFrame and RunPlaySubstep use stage.player instead.
  Player ball;
};

TEST_F(Area6Boss, TheArenaIsBuiltInItsOrderAndTheRecordStartsAfresh) {
  StartFight();
  struct Row {
    double x, y, angle;
    int kind, damage;
  } const rows[] = {
      {550, -250, kUp, -17, 10}, {550, 150, kUp, -17, 10}, {-250, -250, kUp, -17, 10}, {-250, 150, kUp, -17, 10},
      {350, -350, 0, -18, 10},   {-50, -350, 0, -18, 10},  {150, 250, 0, -19, 10},     {470, 250, 0, -13, 10},
      {-170, 250, 0, -13, 10},   {-50, -200, 0, -21, 0},   {350, -200, 0, -21, 0},     {-100, -150, 0, -18, 0},
      {400, -150, 0, -18, 0},    {300, 150, 0, 1, 0},      {0, 150, 0, 1, 0},
  };
  // Walks the list in step with the rows, so order matters as well as content. The null check
  // after the loop rules out extra blocks.
  const Block* block = blocks.head;
  for (const Row& row : rows) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->x, row.x);
    EXPECT_EQ(block->y, row.y);
    EXPECT_EQ(block->angle, row.angle);
    EXPECT_EQ(block->kind, row.kind);
    EXPECT_EQ(block->damage, row.damage);
    block = block->next;
  }
  EXPECT_EQ(block, nullptr);
  ASSERT_NE(actors.head, nullptr);
  EXPECT_EQ(actors.head, area6Boss.boss);
  EXPECT_EQ(actors.head->next, nullptr);
  EXPECT_EQ(area6Boss.boss->kind, kActorArea6Boss);
  EXPECT_EQ(area6Boss.boss->x, 150);
  EXPECT_EQ(area6Boss.boss->y, -150);
  EXPECT_EQ(area6Boss.boss->radius, 50);
  EXPECT_EQ(area6Boss.hitPoints, 3);
  EXPECT_EQ(area6Boss.missile, nullptr);
  EXPECT_EQ(area6Boss.missileHeading, 0);
  EXPECT_EQ(area6Boss.launchCounter, 0);
  EXPECT_DOUBLE_EQ(cameraX, -249.999);
  EXPECT_DOUBLE_EQ(cameraY, -349.999);
  EXPECT_FALSE(followX);
  EXPECT_FALSE(followY);
}

TEST_F(Area6Boss, AMissileLeavesTheLauncherOnThePlayersSideAfter900Substeps) {
  const struct {
    double px;
    double launcherX;
  } cases[] = {{-200, -50}, {149.999, -50}, {150, 350}, {500, 350}};
  // The boss's x of 150 divides the sides: at 149.999 the left launcher at -50 fires, and at
  // exactly 150 the right one at 350.
  for (const auto& c : cases) {
    StartFight();
    ball.x = c.px;
    EXPECT_EQ(UntilLaunch(), 900) << c.px;
    const Actor& missile = *area6Boss.missile;
    EXPECT_EQ(missile.kind, kActorArea6Missile) << c.px;
    EXPECT_EQ(missile.x, c.launcherX) << c.px;
    EXPECT_EQ(missile.y, -200) << c.px;
    EXPECT_NEAR(missile.vy, 2.5, 1e-12) << c.px;  // launched downwards
    EXPECT_EQ(area6Boss.launchCounter, 900) << c.px;
    // While it flies no other is launched.
    for (int k = 0; k < 2000; ++k) UpdateArea6Boss(ball);
    EXPECT_EQ(ActorsOfKind(kActorArea6Missile).size(), 1u) << c.px;
    EndSimulation(run);
    run = nullptr;
  }
}

TEST_F(Area6Boss, TheMissileSteersTowardsThePlayerNeverTheBoss) {
  StartFight();
  UntilLaunch();
  Actor& missile = *area6Boss.missile;
  missile.x = 100;
  missile.y = 0;
  missile.vx = 1;
  missile.vy = 2;
  ball.x = 400;
  ball.y = 100;
  // Steering takes two steps. The boss's script only writes the heading into the record, and
  // UpdateActors then turns the missile and changes its speed, so the two calls must come in this
  // order.
  UpdateArea6Boss(ball);
  const double heading = std::atan2(100.0, 300.0);
  EXPECT_DOUBLE_EQ(area6Boss.missileHeading, heading);
  UpdateActors();
  EXPECT_DOUBLE_EQ(missile.angle, heading);
  // Drag and thrust are per frame, hence the division by 10 for a substep. With cos(heading) about
  // 0.949, vx goes from 1 to 1 - 0.0005 + 0.0057, about 1.0052.
  EXPECT_NEAR(missile.vx, 1 - 1 * 0.005 / 10 + 0.06 * std::cos(heading) / 10, 1e-15);
  EXPECT_NEAR(missile.vy, 2 - 2 * 0.005 / 10 + 0.06 * std::sin(heading) / 10, 1e-15);
}

TEST_F(Area6Boss, AMissileHurtsTheBossWithinTheSumOfTheRadii) {
  // The limits are sums of radii: 50 + 14 = 64 for the ordinary missile, 50 + 16 = 66 for the last
  // one and 70 + 14 = 84 for a widened boss. Touching exactly counts as a hit, and 0.001 more does
  // not.
  const struct {
    int hitPoints;     // 1: the large last missile
    double bossRadius;
    double distance;
    bool hits;
  } cases[] = {
      {3, 50, 64, true},  {3, 50, 64.001, false}, {1, 50, 66, true},
      {1, 50, 66.001, false}, {2, 70, 84, true},  {2, 70, 84.001, false},  // the radius is the actor's
  };
  for (const auto& c : cases) {
    StartFight();
    // Set before the launch, because the hit points left at that moment decide which kind of
    // missile is made.
    area6Boss.hitPoints = c.hitPoints;
    area6Boss.boss->radius = c.bossRadius;
    ball.x = 400;
    ball.y = 100;
    UntilLaunch();
    Actor* missile = area6Boss.missile;
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->kind, c.hitPoints == 1 ? kActorArea6LastMissile : kActorArea6Missile);
    missile->x = 150 + c.distance;  // the boss is measured from its home, (150, -150)
    missile->y = -150;
    UpdateArea6Boss(ball);
    const std::string label = std::to_string(c.distance);
    EXPECT_EQ(area6Boss.hitPoints, c.hits ? c.hitPoints - 1 : c.hitPoints) << label;
    EXPECT_EQ(area6Boss.boss->flashFrames, c.hits ? 16 : 0) << label;
    // On a hit the missile is gone, so the saved pointer is compared only in the cases that miss.
    EXPECT_EQ(area6Boss.missile, c.hits ? nullptr : missile) << label;
    EXPECT_EQ(area6Boss.launchCounter, c.hits ? 0 : 900) << label;
    EXPECT_EQ(ActorsOfKind(kActorArea6Missile).size() + ActorsOfKind(kActorArea6LastMissile).size(), c.hits ? 0u : 1u)
        << label;
    EndSimulation(run);
    run = nullptr;
  }
}

TEST_F(Area6Boss, EveryWayAMissileLeavesTheWorldClearsTheRecord) {
  // Each case removes the missile by a different route, and each must leave the record with no
  // missile and the counter back at 0. Otherwise the script would hold a pointer to an actor that
  // no longer exists.
  const struct {
    std::string path;
    std::function<void(StageState&, Actor&)> remove;
  } cases[] = {
      {"touching the player",
       [](StageState& stage, Actor& missile) {
         missile.x = stage.player->x;
         missile.y = stage.player->y;
         RunPlaySubstep(stage, PointerState{}, true);
         // The heroine starts with 180, as the large bullet's 175 leaving her 5 also shows, so 150
         // means one loss of 30.
         EXPECT_EQ(stage.player->hp, 150);  // the missile's 30, and nothing from the boss
       }},
      {"its lifetime running out",
       [](StageState&, Actor& missile) {
         // With one step of life left, a single UpdateActors is enough to end it.
         missile.lifetime = 1;
         UpdateActors();
       }},
      {"a script removing it", [](StageState&, Actor& missile) { RemoveActor(&missile); }},
      {"the stage's teardown", [](StageState&, Actor&) { RemoveAllActors(); }},
  };
  for (const auto& c : cases) {
    StageState& stage = StartFight();
    stage.player->vx = stage.player->vy = 0;
    ball.x = stage.player->x;
    UntilLaunch();
    // Another actor leaving changes nothing.
    RemoveActor(CreateActor(0, 0, 0, 11));
    EXPECT_EQ(area6Boss.launchCounter, 900) << c.path;
    c.remove(stage, *area6Boss.missile);
    EXPECT_EQ(area6Boss.missile, nullptr) << c.path;
    EXPECT_EQ(area6Boss.launchCounter, 0) << c.path;
    EXPECT_EQ(area6Boss.hitPoints, 3) << c.path;
    EXPECT_TRUE(ActorsOfKind(kActorArea6Missile).empty()) << c.path;
    // The teardown removes the boss along with the missile, so no further launch is tried in that
    // case.
    if (c.path != "the stage's teardown") {
      EXPECT_EQ(UntilLaunch(), 900) << c.path;  // the next one, 900 substeps later
    }
    EndSimulation(run);
    run = nullptr;
  }
}

TEST_F(Area6Boss, ThreeHitsDefeatTheBossAndTheThirdMissileIsTheLargeOne) {
  StartFight();
  ball.x = 400;
  std::vector<int> kinds;
  for (int hit = 0; hit < 3; ++hit) {
    // A hit sets the counter back to 0, so each of the three launches takes the full 900 calls
    // again.
    EXPECT_EQ(UntilLaunch(), 900);
    kinds.push_back(area6Boss.missile->kind);
    area6Boss.missile->x = 150;
    // 50 below the boss's home at (150, -150), well inside the reach of both the ordinary and the
    // last missile.
    area6Boss.missile->y = -100;
    UpdateArea6Boss(ball);
  }
  EXPECT_EQ(kinds, (std::vector<int>{kActorArea6Missile, kActorArea6Missile, kActorArea6LastMissile}));
  EXPECT_EQ(area6Boss.hitPoints, 0);
  EXPECT_EQ(actors.head, area6Boss.boss);
  EXPECT_EQ(actors.head->next, nullptr);
}

TEST_F(Area6Boss, TheDefeatExplodesEvery300SubstepsAndTheGoalComesAt2400) {
  StartFight();
  // From 0 downwards the hit points serve as the clock of the defeat: one is taken off per call,
  // which gives -2400 at the end.
  area6Boss.hitPoints = 0;
  std::vector<int> explosions;
  int goalAt = 0;
  for (int call = 1; call <= 2400; ++call) {
    // Nothing in this loop updates or removes effects, so a larger count after the call means that
    // this call set off an explosion.
    const int before = EffectCount();
    UpdateArea6Boss(ball);
    if (EffectCount() > before) explosions.push_back(call);
    if (!goalAt && !ActorsOfKind(kActorInvisibleGoal).empty()) goalAt = call;
    EXPECT_EQ(area6Boss.missile, nullptr);  // no more missiles
  }
  EXPECT_EQ(explosions, (std::vector<int>{300, 600, 900, 1200, 1500, 1800, 2100, 2400}));
  EXPECT_EQ(goalAt, 2400);
  EXPECT_EQ(SpotsOf(kActorInvisibleGoal), (std::vector<Spot>{{150, -50}}));
  EXPECT_EQ(area6Boss.hitPoints, -2400);
  for (const Effect* effect = effects.head; effect; effect = effect->next) {
    EXPECT_EQ(effect->kind, kEffectHalfExplosion);
    // The explosions are scattered, so only their bounds are checked: at most 60 from the boss's
    // home at (150, -150) on each axis.
    EXPECT_LE(std::abs(effect->x - 150), 60);
    EXPECT_LE(std::abs(effect->y + 150), 60);
  }
}

TEST_F(Area6Boss, TheStageIsClearedWhenTheDefeatEnds) {
  StageState& stage = StartFight();
  area6Boss.hitPoints = 0;
  stage.player->hp = stage.player->maxHp = 1000000;  // the spiked floor may not end it first
  int result = 0;
  // 2400 substeps are 240 frames, so the limit of 1000 only matters if the stage never ends. A
  // result of 1 means cleared, and it must arrive in the very frame in which the goal appears.
  for (int frame = 0; frame < 1000 && result == 0; ++frame) result = SimulateFrame(stage, {400, 300, 0, 0});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(stage.time, 2400);
}

}  // namespace
