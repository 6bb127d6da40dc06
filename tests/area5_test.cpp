// Area 5, the forest: the layouts' fixed pieces, the gun nest and the bullets of the runs, and the
// boss's timetables, its shot, its hits and its defeat.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "content/area5.h"
#include "content/area5_boss.h"
#include "shell/camera.h"
#include "shell/effects.h"
#include "shell/input_state.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_events.h"
#include "stage/stage_simulation.h"
#include "stage/stage_state.h"
#include "support/actor_watch.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The blocks, actors and effects live in global lists that the tests walk from head to tail, so
// leftovers of an earlier test would change the counts and places checked here. Tests that build a
// world by hand call this first and last.
void ClearWorld() {
  RemoveAllActors();
  RemoveAllBlocks();
  RemoveAllEffects();
}

// Builds a layout without starting a simulation, so nothing has moved when the test looks. The
// camera is set before the builder runs, which gives each layout the same starting view whatever
// the test before it left behind.
void BuildDefault(void (*builder)(int)) {
  ClearWorld();
  cameraX = -399.999;
  cameraY = -299.999;
  builder(1);
}

// Returns the first match in list order, or nullptr. The 1e-9 tolerance absorbs rounding in
// computed places and angles. Angles are compared as plain numbers and not wrapped, so pi/2 and
// -pi/2 are different blocks here even though they lie along the same line.
const Block* FindBlock(double x, double y, double angle) {
  for (const Block* block = blocks.head; block; block = block->next) {
    if (std::fabs(block->x - x) < 1e-9 && std::fabs(block->y - y) < 1e-9 && std::fabs(block->angle - angle) < 1e-9) {
      return block;
    }
  }
  return nullptr;
}

// Kind, damage and thickness must match exactly; place and length don't matter. The total also
// includes blocks of that sort already named in a list of pieces, so adding one to a layout means
// raising the count even if the piece is listed.
int CountBlocks(int kind, int damage, double thickness) {
  int count = 0;
  for (const Block* block = blocks.head; block; block = block->next) {
    if (block->kind == kind && block->damage == damage && block->thickness == thickness) ++count;
  }
  return count;
}

// A piece the layout must hold: position, angle, and what the creation kind makes of it.
struct Piece {
  double x, y, angle;
  int kind;       // after the spike remapping
  int damage;
  double halfLength;
};

// Checks that the listed pieces are present, not that there are no others; the tests use
// CountBlocks for that. A missing piece ends this function through ASSERT_NE, before the null
// pointer is read, but the calling test goes on with its next check.
void ExpectPieces(const std::vector<Piece>& pieces) {
  for (const Piece& piece : pieces) {
    const Block* block = FindBlock(piece.x, piece.y, piece.angle);
    ASSERT_NE(block, nullptr) << "no block at (" << piece.x << ", " << piece.y << ") angle " << piece.angle;
    EXPECT_EQ(block->kind, piece.kind) << piece.x << ", " << piece.y;
    EXPECT_EQ(block->damage, piece.damage) << piece.x << ", " << piece.y;
    EXPECT_EQ(block->halfLength, piece.halfLength) << piece.x << ", " << piece.y;
  }
}

// Gathers places into a set, so the order of creation doesn't matter and two actors on exactly the
// same spot count as one. The tests compare these sets with exact coordinates.
std::set<std::pair<double, double>> ActorPlaces(int kind) {
  std::set<std::pair<double, double>> places;
  for (const Actor* actor = actors.head; actor; actor = actor->next) {
    if (actor->kind == kind) places.insert({actor->x, actor->y});
  }
  return places;
}

// Sweets in groups of three from the given first sweets, `spacing` apart, to the right (dx) or down.
std::set<std::pair<double, double>> Groups(std::initializer_list<std::tuple<double, double, bool>> firsts,
                                           double spacing) {
  std::set<std::pair<double, double>> places;
  for (const auto& [x, y, row] : firsts) {
    // With spacing 50, {505, 150, true} gives (505, 150), (555, 150) and (605, 150); with false it
    // would be y that grows, and x that stays.
    for (int k = 0; k < 3; ++k) places.insert({row ? x + spacing * k : x, row ? y : y + spacing * k});
  }
  return places;
}

// The frame of the two runs: walls at -400 and 2520, ceiling at -280 and floor at 300.
std::vector<Piece> RunFramePieces() {
  std::vector<Piece> pieces;
  for (const double x : {-400.0, 2520.0}) {
    // Three pieces of half length 100 with centres 200 apart meet end to end and cover y from -300
    // to 300.
    for (const double y : {-200.0, 0.0, 200.0}) pieces.push_back({x, y, kPi / 2, -13, 10, 100});
  }
  // The centres run from -200 to -200 + 420 * 6 = 2320. With half length 200 the outer ends fall
  // on the walls, at -400 and 2520, and neighbouring pieces leave 20 pixels between their ends.
  for (int k = 0; k < 7; ++k) {
    pieces.push_back({-200.0 + 420 * k, -280, 0, -19, 10, 200});
    pieces.push_back({-200.0 + 420 * k, 300, 0, -19, 10, 200});
  }
  return pieces;
}

TEST(Area5Stages, FirstRunHoldsItsFixedPieces) {
  BuildDefault(BuildArea5Stage1);
  EXPECT_TRUE(followX);
  EXPECT_FALSE(followY);
  ExpectPieces(RunFramePieces());
  // These pieces are compared by centre, angle, kind, damage and half length. Thickness isn't part
  // of a Piece; it is checked through the counts below.
  ExpectPieces({{0, 90, 0.1, -12, 0, 100},
                {200, 180, 0, 1, 0, 100},
                {300, -115, 0, 1, 0, 100},
                {2250, -25, 0, 1, 0, 100},
                {2250, 245, 0, 1, 0, 100},
                {255, 25, 0, -24, 10, 0},
                {600, -10, 0, -24, 10, 0},
                {2050, 180, 0, -24, 10, 0},
                {1460, -240, 0, -21, 10, 0},
                {1350, -235, kPi / 2, -14, 10, 50},
                {1580, -235, kPi / 2, -14, 10, 50},
                {1465, -170, 0, -11, 10, 100},
                {1600, -25, -0.05, -11, 10, 100},
                {1560, 170, -0.05, -11, 10, 100}});
  EXPECT_EQ(CountBlocks(1, 0, 10), 15);
  EXPECT_EQ(CountBlocks(-24, 10, 20), 14);
  EXPECT_EQ(CountBlocks(-21, 10, 10), 7);
  EXPECT_EQ(ActorPlaces(kActorGoal), (std::set<std::pair<double, double>>{{2250, 110}}));
  EXPECT_EQ(ActorPlaces(-101), (std::set<std::pair<double, double>>{{860, 260}, {1340, 260}, {2000, 260}}));
  // Seven rows of three, so 21 sweets. A sweet that is moved, added on a new spot or left out
  // makes the sets differ.
  EXPECT_EQ(ActorPlaces(kActorSweet), Groups({{505, 150, true}, {870, -175, true}, {960, -25, true},
                                              {1240, -115, true}, {1550, -100, true}, {1510, 100, true},
                                              {2200, -140, true}},
                                             50));
  ClearWorld();
}

TEST(Area5Stages, DescentIsClosedAndHoldsItsFixedPieces) {
  BuildDefault(BuildArea5Stage2);
  EXPECT_TRUE(followX);
  EXPECT_TRUE(followY);
  // The first sixteen entries are the outline: a ceiling at y = -260, a floor at 1200 and walls at
  // x = -400 and 1060. The longer pieces are 420 apart, and a piece of half length 100 finishes
  // each side.
  ExpectPieces({{-200, -260, 0, -19, 10, 200},     {220, -260, 0, -19, 10, 200},
                {640, -260, 0, -19, 10, 200},      {960, -260, 0, -13, 10, 100},
                {860, 1200, 0, -19, 10, 200},      {440, 1200, 0, -19, 10, 200},
                {20, 1200, 0, -19, 10, 200},       {-300, 1200, 0, -13, 10, 100},
                {-400, 1000, kPi / 2, -19, 10, 200}, {-400, 580, kPi / 2, -19, 10, 200},
                {-400, 160, kPi / 2, -19, 10, 200},  {-400, -160, kPi / 2, -13, 10, 100},
                {1060, -60, kPi / 2, -19, 10, 200},  {1060, 360, kPi / 2, -19, 10, 200},
                {1060, 780, kPi / 2, -19, 10, 200},  {1060, 1100, kPi / 2, -13, 10, 100},
                {0, 90, 0.1, -12, 0, 100},
                {-160, 475, 0, -19, 30, 200},      {700, 965, 0, -19, 30, 200},
                {75, 960, -kPi / 3, -17, 30, 200}, {500, 490, -kPi / 4, -13, 30, 100},
                {760, 690, kPi / 4, -13, 30, 100}, {275, 765, 0, -13, 10, 100},
                {250, 70, 0, -24, 30, 0},          {-10, 230, 0, -21, 30, 0},
                {990, 730, 0, -24, 30, 0},         {945, 1130, 0, 1, 0, 100},
                {190, 210, 0.1, 1, 0, 100}});
  EXPECT_EQ(CountBlocks(1, 0, 10), 20);
  EXPECT_EQ(CountBlocks(-24, 30, 20), 9);
  EXPECT_EQ(CountBlocks(-21, 30, 10), 3);
  EXPECT_EQ(ActorPlaces(kActorGoal), (std::set<std::pair<double, double>>{{700, 1060}}));
  auto sweets = Groups({{495, 250, true}, {190, 1080, true}, {900, 1080, true}}, 45);
  // The three columns join the three rows, which makes 18 places. merge moves the entries over and
  // would leave behind a place that is already there, so an overlap of two groups would go
  // unnoticed.
  sweets.merge(Groups({{580, 530, false}, {-280, 780, false}, {-90, 900, false}}, 45));
  EXPECT_EQ(ActorPlaces(kActorSweet), sweets);
  ClearWorld();
}

TEST(Area5Stages, SliderRunHoldsItsFixedPieces) {
  BuildDefault(BuildArea5Stage3);
  EXPECT_TRUE(followX);
  EXPECT_FALSE(followY);
  ExpectPieces(RunFramePieces());
  ExpectPieces({{0, 90, 0.1, -12, 0, 100},
                {200, 185, 0, 1, 0, 100},
                {1970, -30, 0, 1, 0, 100},
                {1710, 240, 0, 1, 0, 100},
                {2225, 80, -0.1, 11, 0, 100},
                {550, -80, kPi / 2, -11, 30, 100},
                {1250, -165, kPi / 2, -11, 30, 100},
                {1985, 45, 0, -11, 30, 100},
                {1440, 165, kPi / 2, -17, 30, 200},
                {1665, 45, 0, -17, 30, 200},
                {1080, 165, kPi / 2, -17, 10, 200}});
  // The slider can be looked up by its starting place because building a layout doesn't run any
  // motion. Its kind is 11, so the count of kind 1 below does not include it.
  const Block* slider = FindBlock(2225, 80, -0.1);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->motion, kMotionSliding);
  EXPECT_TRUE(slider->vertical);
  EXPECT_EQ(slider->bounce, 0.99);
  EXPECT_EQ(CountBlocks(1, 0, 10), 9);
  EXPECT_EQ(CountBlocks(-24, 30, 20), 4);
  EXPECT_EQ(CountBlocks(-27, 30, 30), 3);
  EXPECT_EQ(CountBlocks(-24, 10, 20), 3);
  EXPECT_EQ(CountBlocks(-27, 10, 30), 1);
  EXPECT_EQ(ActorPlaces(kActorGoal), (std::set<std::pair<double, double>>{{1740, 150}}));
  EXPECT_EQ(ActorPlaces(kActorSweet), Groups({{605, -240, false}, {865, -200, false}, {1180, -210, false},
                                              {1320, -210, false}, {2222, 0, false}, {2070, 80, false}},
                                             45));
  ClearWorld();
}

// What an event script created in one call: kind, position and angle.
struct Created {
  int kind;
  double x, y, angle;
};

std::vector<Created> RunScript(void (*script)(int, Player&), int time, Player& player) {
  std::vector<Created> created;
  // Copies the fields at once instead of keeping pointers. The values are therefore those at
  // creation, and stay so when the actors move or are removed afterwards.
  for (const Actor* actor : ActorsCreatedBy([&] { script(time, player); })) {
    created.push_back({actor->kind, actor->x, actor->y, actor->angle});
  }
  return created;
}

TEST(Area5Stages, GunNestAimsAtTheBallEverySevenSecondsFromTheSeventh) {
  ClearWorld();
  Player player;
  InitPlayer(player, 1);
  player.x = 900;
  player.y = 60;
  std::vector<int> times;
  // Calls the script alone, with no motion between calls, so the ball stays where it was put.
  // Running to 8400 covers two periods of 4200 substeps, seven seconds each at 600 substeps a
  // second, and would also catch a shot at a wrong time.
  for (int time = 1; time <= 8400; ++time) {
    const std::vector<Created> created = RunScript(UpdateArea5Stage1, time, player);
    if (created.empty()) continue;
    times.push_back(time);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].kind, 21);
    EXPECT_EQ(created[0].x, 1460);
    EXPECT_EQ(created[0].y, -240);
    // The angle goes from the nest to the ball: atan2(300, -560) is about 2.65 radians, down and
    // to the left, since y grows downwards.
    EXPECT_DOUBLE_EQ(created[0].angle, std::atan2(60.0 + 240, 900.0 - 1460));
  }
  EXPECT_EQ(times, (std::vector<int>{4200, 8400}));
  ClearWorld();
}

TEST(Area5Stages, RunsAndDescentBombardTheBallAfterTwoMinutes) {
  for (const int stage : {1, 2, 3}) {
    StageState* state = StartSimulation(1, 5, stage);
    state->player->x = 300;
    state->player->y = 100;
    std::vector<std::pair<int, Created>> bombs;
    // 72000 substeps are two minutes. The first two times must bring no bomb, and 72300, half a
    // second after the two minutes, must bring exactly one.
    for (const int time : {72000, 72299, 72300}) {
      Actor* last = actors.tail;
      RunStageEvents(5, stage, time, false, *state->player);
      // New actors are appended, so those created by the call follow the old tail; with an empty
      // list the walk starts at the head. Filtering by kind keeps whatever else the stage creates
      // at these times out of the count.
      for (Actor* actor = last ? last->next : actors.head; actor; actor = actor->next) {
        if (actor->kind == kActorFallingBomb) bombs.push_back({time, {actor->kind, actor->x, actor->y, actor->angle}});
      }
    }
    ASSERT_EQ(bombs.size(), 1u) << "stage " << stage;
    EXPECT_EQ(bombs[0].first, 72300);
    EXPECT_EQ(bombs[0].second.x, 300);
    // The bomb starts 450 pixels straight above the ball, here at y = -350, and points down.
    EXPECT_EQ(bombs[0].second.y, 100 - 450);
    EXPECT_DOUBLE_EQ(bombs[0].second.angle, kPi / 2);
    EndSimulation(state);
  }
}

TEST(Area5Stages, FourBulletsEveryThreeSecondsCrossTheFrameUnhindered) {
  StageState* stage = StartSimulation(1, 5, 3);
  Player& ball = *stage->player;
  // Keep the ball out of harm's way at the start.
  ball.gravity = 0;
  ball.hp = ball.maxHp = 1000000;
  // A frame is ten substeps, so 179 frames end at 1790 and the next one contains substep 1800,
  // when the bullets are due.
  for (int frame = 0; frame < 179; ++frame) SimulateFrame(*stage, {400, 300, 0, 0});
  EXPECT_EQ(stage->time, 1790);
  Actor* last = actors.tail;
  SimulateFrame(*stage, {400, 300, 0, 0});  // substeps 1791 to 1800
  std::vector<Actor*> bullets;
  // The walk can start from last without a null check because the stage already holds its goal and
  // sweets. The order found is the order of creation, which the table below must follow.
  for (Actor* actor = last->next; actor; actor = actor->next) bullets.push_back(actor);
  ASSERT_EQ(bullets.size(), 4u);
  // Each row is x, y and angle at creation. The y isn't compared right away, since the frame that
  // creates the bullets has also moved them once; it serves as the starting point of the later
  // check.
  const double expected[4][3] = {{1250, -300, kPi / 2}, {1080, 350, -kPi / 2}, {1440, 350, -kPi / 2},
                                 {550, -300, kPi / 2}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(bullets[k]->kind, 11);
    EXPECT_EQ(bullets[k]->x, expected[k][0]);
    EXPECT_DOUBLE_EQ(bullets[k]->angle, expected[k][2]);
  }
  // 2600 substeps later each has moved 2601 times by a quarter pixel, straight on, along and
  // through the spiked walls, the ceiling and the floor.
  for (int frame = 0; frame < 260; ++frame) SimulateFrame(*stage, {400, 300, 0, 0});
  for (size_t k = 0; k < 4; ++k) {
    // The sine is 1 for a bullet going down and -1 for one going up. Over 2601 moves that is
    // 650.25 pixels, so one from -300 ends at 350.25 and one from 350 at -300.25, past the far
    // side of the frame.
    const double direction = std::sin(expected[k][2]);
    EXPECT_NEAR(bullets[k]->x, expected[k][0], 1e-9);
    EXPECT_NEAR(bullets[k]->y, expected[k][1] + direction * 0.25 * 2601, 1e-6);
  }
  EndSimulation(stage);
}

// The boss arena, built as the stage loop builds it, with a ball the test places and keys it holds.
class Area5BossFight : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearWorld();
    // The record is global and outlives a test, so it is spoilt on purpose before the build.
    // ArenaIsBuiltInOrderAroundTheBoss then proves that the builder sets these fields itself and
    // doesn't rely on a fresh program.
    area5Boss.hitPoints = -7;  // the builder must reset the record
    area5Boss.enraged = true;
    area5Boss.shotCooldown = 3;
    cameraX = -399.999;
    cameraY = -299.999;
    BuildArea5BossStage(1);
    InitPlayer(player, 1);
    player.x = 150;
    player.y = 100;
    player.vx = 0;
    // The script finds the keys through this global pointer, so a test presses a key by writing to
    // the fixture's own keys. The pointer must not outlast the fixture, which is why TearDown
    // clears it.
    keyState = &keys;
  }
  void TearDown() override {
    keyState = nullptr;
    ClearWorld();
  }
  // One substep of the script followed by the world's motion.
  std::vector<Created> Step(int time) {
    // The script runs before the motion. A new actor is therefore recorded where it was created
    // and then moves in that same substep, while a hit test in the script sees the places left by
    // the substep before.
    std::vector<Created> created = RunScript(UpdateArea5Boss, time, player);
    MoveActors();
    return created;
  }
  // Presses Down for one substep: the counter is 1 only in the frame the key goes down.
  std::vector<Created> Press(int time) {
    keys.down = 1;
    std::vector<Created> created = Step(time);
    keys.down = 0;
    return created;
  }
  // Valid from the build in SetUp until ClearWorld in TearDown.
  Actor& Boss() { return *area5Boss.boss; }
  Player player;
  KeyState keys;
};

TEST_F(Area5BossFight, ArenaIsBuiltInOrderAroundTheBoss) {
  // The arena is shifted against the default view: the camera ends 150 to the right of and 50
  // above the place SetUp gave it, and stays there because it follows neither axis.
  EXPECT_NEAR(cameraX, -249.999, 1e-9);
  EXPECT_NEAR(cameraY, -349.999, 1e-9);
  EXPECT_FALSE(followX);
  EXPECT_FALSE(followY);
  EXPECT_EQ(area5Boss.hitPoints, 15);
  EXPECT_FALSE(area5Boss.enraged);
  // 900 means ready, so a press in the very first substep fires.
  EXPECT_EQ(area5Boss.shotCooldown, 900);
  EXPECT_EQ(area5Boss.trackedShot, nullptr);
  const Piece order[] = {{550, -250, kPi / 2, -17, 10, 200}, {550, 150, kPi / 2, -17, 10, 200},
                         {-250, -250, kPi / 2, -17, 10, 200}, {-250, 150, kPi / 2, -17, 10, 200},
                         {350, -350, 0, -18, 10, 200},       {-50, -350, 0, -18, 10, 200},
                         {150, 250, 0, -19, 30, 200},        {470, 250, 0, -13, 30, 100},
                         {-170, 250, 0, -13, 30, 100},       {300, 150, 0, 1, 0, 100},
                         {0, 150, 0, 1, 0, 100}};
  // Walks the list in step with the table and then expects its end, so order and number are both
  // fixed. This is stricter than ExpectPieces, which accepts other blocks and any order.
  const Block* block = blocks.head;
  for (const Piece& piece : order) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->x, piece.x);
    EXPECT_EQ(block->y, piece.y);
    EXPECT_EQ(block->angle, piece.angle);
    EXPECT_EQ(block->kind, piece.kind);
    EXPECT_EQ(block->damage, piece.damage);
    EXPECT_EQ(block->halfLength, piece.halfLength);
    block = block->next;
  }
  EXPECT_EQ(block, nullptr);
  ASSERT_EQ(actors.head, area5Boss.boss);
  EXPECT_EQ(Boss().kind, 10041);
  EXPECT_EQ(Boss().x, 150);
  EXPECT_EQ(Boss().y, -200);
  EXPECT_EQ(Boss().radius, 70);
  EXPECT_EQ(Boss().lifetime, -1);
}

TEST_F(Area5BossFight, SweepsOnTheTwentySecondTableAndComesBackToTheMiddle) {
  player.x = 1000;  // far from every shot's path
  // About 135 pixels right, 315 left and 180 right again; the end of the cycle puts it back on
  // x = 150. The boss never moves vertically.
  const std::pair<int, double> marks[] = {{3599, 150}, {4200, 285}, {6599, 285}, {7800, -30}, {10799, -30}};
  for (int time = 1; time <= 12000; ++time) {
    Step(time);
    for (const auto& [markTime, x] : marks) {
      if (markTime == time) {
        EXPECT_NEAR(Boss().x, x, 0.01) << time;
        EXPECT_EQ(Boss().vx, 0) << time;
      }
    }
    // From rest at 3599 the speed reaches 3 by 3749, an average gain of 0.02 per substep. A
    // velocity of 3 moves the boss 0.3 pixels per substep.
    if (time == 3749 || time == 10949) {
      EXPECT_NEAR(Boss().vx, 3, 1e-9) << time;
    }
    if (time == 6749) {
      EXPECT_NEAR(Boss().vx, -3, 1e-9) << time;
    }
    // The last sweep is not braked quite to a stop: 0.03 is left here. The end of the cycle at
    // 12000 sets the velocity to 0 and x to 150, which is why both are compared exactly after the
    // loop.
    if (time == 11549) {
      EXPECT_NEAR(Boss().vx, 0.03, 1e-9);
    }
    EXPECT_EQ(Boss().y, -200) << time;
  }
  EXPECT_EQ(Boss().x, 150);
  EXPECT_EQ(Boss().vx, 0);
}

// The actors a cycle creates, by the position in the cycle; angles relative to `aim` when aimed.
struct Shot {
  // Time modulo 12000, the length of the cycle.
  int c;
  int kind;
  double angle;
  bool aimed;
};

void ExpectTimetable(const std::vector<std::pair<int, Created>>& created, const std::vector<Shot>& table,
                     const Player& player) {
  // Stops on a different number of actors, so that the loop can't read past the end of either
  // list. Entries are compared in order of creation, also within one substep.
  ASSERT_EQ(created.size(), table.size());
  for (size_t k = 0; k < table.size(); ++k) {
    const auto& [c, actor] = created[k];
    EXPECT_EQ(c, table[k].c) << k;
    EXPECT_EQ(actor.kind, table[k].kind) << table[k].c;
    // Created at the boss's position truncated to whole pixels.
    EXPECT_EQ(actor.x, std::trunc(actor.x)) << table[k].c;
    EXPECT_EQ(actor.y, -200) << table[k].c;
    // The aim is taken from the actor's truncated place and not from the boss's own, which may lie
    // a fraction of a pixel away. With the boss near x = 285 and the ball at (1000, 100) it is
    // about 0.40 radians. The ball must still be where it was when the shots were made.
    const double aim = std::atan2(player.y - actor.y, player.x - actor.x);
    EXPECT_NEAR(actor.angle, table[k].angle + (table[k].aimed ? aim : 0), 1e-12) << table[k].c;
  }
}

TEST_F(Area5BossFight, CalmTimetable) {
  player.x = 1000;
  player.y = 100;
  std::vector<std::pair<int, Created>> created;
  // One full cycle, with no hits, so the hit points stay at 15 and the calm table applies
  // throughout.
  for (int time = 1; time <= 12000; ++time) {
    for (const Created& actor : Step(time)) created.push_back({time % 12000, actor});
  }
  ExpectTimetable(created,
                  {{1200, 11, kPi / 2, false},
                   {1400, 11, kPi / 3, false},
                   {1400, 11, 2 * kPi / 3, false},
                   {1600, 11, kPi / 2, false},
                   {5400, 21, 0, true},
                   {6800, 31, -kPi / 2, false},
                   {7200, 31, -kPi / 2, false},
                   {7600, 31, -kPi / 2, false},
                   {9000, 11, kPi / 8, true},
                   {9000, 11, -kPi / 8, true}},
                  player);
  EXPECT_FALSE(area5Boss.enraged);
}

TEST_F(Area5BossFight, EnragedTimetableTakesOverAfterTheTenthHit) {
  player.x = 1000;
  player.y = 100;
  // Ten of the fifteen hit points are gone, which is the threshold for the enraged table.
  area5Boss.hitPoints = 5;
  // The substep in which the hit points are 5 still runs the calm table (1200: one bullet of
  // kind 11), then the record turns enraged.
  EXPECT_EQ(Step(1200).size(), 1u);
  EXPECT_TRUE(area5Boss.enraged);
  std::vector<std::pair<int, Created>> created;
  double vxBefore7750 = 0;
  // A whole cycle starting just after 1200. It wraps at 12000, so the entries for 1000 and 1200
  // are created last, at times 13000 and 13200, and stand at the end of the table.
  for (int time = 1201; time <= 13200; ++time) {
    if (time == 7750) vxBefore7750 = Boss().vx;
    const std::vector<Created> step = Step(time);
    if (time == 7750) {
      EXPECT_NEAR(Boss().vx, vxBefore7750 + 0.02, 1e-12);  // a bomb and a push at once
    }
    for (const Created& actor : step) created.push_back({time % 12000, actor});
  }
  ExpectTimetable(created,
                  {{1400, 21, kPi / 2, false},     {1600, 13, kPi / 2, false},     {2000, 21, kPi / 3, false},
                   {2000, 21, 2 * kPi / 3, false}, {3900, 31, -kPi / 2, false},    {5200, 13, 0, true},
                   {5400, 13, 0, true},            {5600, 13, 0, true},            {6450, 31, -kPi / 2, false},
                   {6850, 31, -kPi / 2, false},    {7300, 31, -kPi / 2, false},    {7750, 31, -kPi / 2, false},
                   {8200, 31, -kPi / 2, false},    {9300, 11, kPi / 8, true},      {9300, 11, 0, true},
                   {9300, 11, -kPi / 8, true},     {11100, 31, -kPi / 2, false},   {1000, 21, kPi / 3, false},
                   {1000, 21, 2 * kPi / 3, false}, {1200, 13, kPi / 2, false}},
                  player);
}

TEST_F(Area5BossFight, ShotFliesStraightUpWithRecoilAndIsReadyEvery900Substeps) {
  player.x = 450;  // clear of the boss, so that the shot stays tracked
  player.vx = 2;  // a moving ball still fires straight up
  player.vy = -0.5;
  std::vector<Created> created = Press(1);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].kind, 10040);
  EXPECT_EQ(created[0].x, 450);
  EXPECT_EQ(created[0].y, 100);
  EXPECT_DOUBLE_EQ(created[0].angle, -kPi / 2);
  // The recoil pushes the ball down, against the shot's direction, and leaves the sideways speed
  // alone.
  EXPECT_DOUBLE_EQ(player.vy, 0.5);
  EXPECT_EQ(player.vx, 2);
  EXPECT_EQ(area5Boss.shotCooldown, 1);  // counted after the hit test
  ASSERT_NE(area5Boss.trackedShot, nullptr);
  EXPECT_EQ(area5Boss.trackedShot->kind, 10040);
  // Holding the key does not fire again, nor does a new press before 900 substeps have passed.
  keys.down = 2;
  EXPECT_TRUE(Step(2).empty());
  keys.down = 0;
  for (int time = 3; time <= 899; ++time) Step(time);
  // The counter was 1 after substep 1 and gains one each substep, so this press finds 899 and is
  // refused. The press at 901 finds 900 and fires.
  EXPECT_TRUE(Press(900).empty());
  EXPECT_NE(area5Boss.trackedShot, nullptr);
  created = Press(901);
  EXPECT_EQ(created.size(), 1u);
}

TEST_F(Area5BossFight, MissedShotStaysTrackedFor900SubstepsAndStaysInTheWorld) {
  player.x = 450;  // far right of the boss: the shot goes past it
  Press(1);
  Actor* shot = area5Boss.trackedShot;
  ASSERT_NE(shot, nullptr);
  // At a pixel per substep the shot is at y = -800 after 900 moves, far above the arena's ceiling
  // at -350, and is still tracked. The next substep lets go of it without removing it.
  for (int time = 2; time <= 900; ++time) Step(time);
  EXPECT_EQ(area5Boss.trackedShot, shot);
  Step(901);
  EXPECT_EQ(area5Boss.trackedShot, nullptr);
  bool inWorld = false;
  // Compares addresses and doesn't read through shot, so the check also works if the actor is
  // gone.
  for (const Actor* actor = actors.head; actor; actor = actor->next) inWorld |= actor == shot;
  EXPECT_TRUE(inWorld);
  EXPECT_EQ(area5Boss.hitPoints, 15);
}

TEST_F(Area5BossFight, ShotThatReachesTheBossHurtsItAndIsUsedUp) {
  // SetUp put the ball at x = 150, right below the boss, which stays there until its first sweep
  // after 3599.
  Press(1);
  Actor* shot = area5Boss.trackedShot;
  // The shot climbs a pixel per substep from y = 100; it touches the boss (radius 70, shot 16) at
  // y = -114, after 214 moves, which the test of the next substep sees.
  int hitTime = 0;
  for (int time = 2; time <= 400 && !hitTime; ++time) {
    Step(time);
    if (area5Boss.hitPoints == 14) hitTime = time;
  }
  EXPECT_EQ(hitTime, 215);
  EXPECT_EQ(Boss().flashFrames, 16);
  EXPECT_EQ(area5Boss.trackedShot, nullptr);
  for (const Actor* actor = actors.head; actor; actor = actor->next) EXPECT_NE(actor, shot);
  // A hit doesn't reset the counter. It still counts from the shot fired in substep 1, so it
  // equals the current time, and the next shot isn't ready any sooner.
  EXPECT_EQ(area5Boss.shotCooldown, hitTime);
}

TEST(Area5BossStage, FifteenthHitExplodesEightTimesAndClearsTheStage) {
  StageState* stage = StartSimulation(1, 5, 4);
  Player& ball = *stage->player;
  ball.hp = ball.maxHp = 1000000;  // nothing the boss fires can end the test early
  ball.gravity = 0;
  ball.x = 150;
  ball.y = 60;
  // One hit point left makes the next hit the fifteenth.
  area5Boss.hitPoints = 1;
  Actor& boss = *area5Boss.boss;
  boss.vx = 0.5;  // caught in a sweep: it keeps drifting while it explodes
  // The last input value is the Down key, pressed here and released in the frames that follow. The
  // shot needs about 174 substeps from y = 60, in which the boss drifts some 9 pixels, far less
  // than the 86 at which they touch.
  int result = SimulateFrame(*stage, {400, 300, 0, 2});  // Down: fires at once
  int defeatTime = 0;
  // A result of 0 means that the stage goes on. The limit of 5000 ends the test if it is never
  // cleared.
  while (result == 0 && stage->time < 5000) {
    // Undoes the recoil each frame; with gravity off as well, the ball stays near its starting
    // place.
    ball.vx = ball.vy = 0;
    result = SimulateFrame(*stage, {400, 300, 0, 0});
    // Once beaten, the hit points fall by one per substep and serve as a clock. A frame may end
    // some substeps after the defeat, so the exact time is worked back: at time 180 with -4 hit
    // points it was 176.
    if (!defeatTime && area5Boss.hitPoints <= 0) defeatTime = stage->time + area5Boss.hitPoints;
  }
  EXPECT_EQ(result, 1);
  ASSERT_GT(defeatTime, 0);
  EXPECT_EQ(stage->time, defeatTime + 2400);
  // The clock has run for 2400 substeps, four seconds, when the stage is cleared.
  EXPECT_EQ(area5Boss.hitPoints, -2400);
  int explosions = 0;
  for (const Effect* effect = effects.head; effect; effect = effect->next) {
    explosions += effect->kind == kEffectHalfExplosion;
    // Within 60 pixels of the boss as it drifted.
    EXPECT_LE(std::abs(effect->y - -200), 60);
  }
  EXPECT_EQ(explosions, 8);
  // A velocity of 0.5 is 0.05 pixels per substep. The boss is still read here, so defeat must not
  // take it out of the world.
  EXPECT_NEAR(boss.x, 150 + 0.05 * stage->time, 1e-6);  // never stopped
  // The goal has a fixed place and doesn't follow the boss, which has drifted at least 120 pixels
  // by now.
  EXPECT_EQ(ActorPlaces(kActorInvisibleGoal), (std::set<std::pair<double, double>>{{150, -50}}));
  EndSimulation(stage);
}

}  // namespace
