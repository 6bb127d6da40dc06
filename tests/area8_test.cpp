// Area 8: the layouts of the summit stages, their bombs, and the final boss's arena, phases,
// timetables, defeat and the end of the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "content/area8.h"
#include "content/area8_boss.h"
#include "content/boss_common.h"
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

// The kind a block keeps and its damage, from the kind it was created with.
struct StoredKind {
  int kind;
  int damage;
};
// The block builder folds two damaging ranges into one stored range. Kinds -49 to -31 move up by
// 20 and do 10 damage, and kinds -69 to -51 move up by 40 and do 30. So -39 and -59 are both
// stored as -19, and only the damage tells them apart. Kinds outside both ranges, such as -14 or
// 6, stay as they are with damage 0.
StoredKind Stored(int kind) {
  if (kind >= -49 && kind <= -31) return {kind + 20, 10};
  if (kind >= -69 && kind <= -51) return {kind + 40, 30};
  return {kind, 0};
}

struct BlockRow {
  double x, y, angle;
  int kind;
  int damage = -1;  // -1: the kind's own
};

// Finds the first block whose position equals the row's exactly, whose angle agrees within 1e-12
// and whose kind is the stored form of the row's kind. Damage takes no part in the match, so
// callers compare it themselves. Returns null if nothing fits.
const Block* FindBlock(const BlockRow& row) {
  const StoredKind stored = Stored(row.kind);
  for (const Block* b = blocks.head; b; b = b->next) {
    if (b->x == row.x && b->y == row.y && std::fabs(b->angle - row.angle) < 1e-12 && b->kind == stored.kind) return b;
  }
  return nullptr;
}

// Checks that each row has its block, in whatever order the list holds them. Blocks without a row
// go unnoticed, which is why some tests also count blocks by kind.
void ExpectBlocks(const std::vector<BlockRow>& rows) {
  for (const BlockRow& row : rows) {
    const Block* b = FindBlock(row);
    // A missing block ends this helper before the null pointer is read. The assertion leaves only
    // the helper, so the calling test carries on.
    ASSERT_NE(b, nullptr) << "kind " << row.kind << " at (" << row.x << ", " << row.y << ") angle " << row.angle;
    EXPECT_EQ(b->damage, row.damage >= 0 ? row.damage : Stored(row.kind).damage) << row.x << ", " << row.y;
  }
}

// Compares coordinates exactly, so it suits actors that still stand where the stage placed them.
bool HasActor(int kind, double x, double y) {
  for (const Actor* a = actors.head; a; a = a->next) {
    if (a->kind == kind && a->x == x && a->y == y) return true;
  }
  return false;
}

int Count(int kind) {
  int n = 0;
  for (const Actor* a = actors.head; a; a = a->next) n += a->kind == kind;
  return n;
}

// Takes the kind after folding: a count of -19 would include blocks created as -39 and as -59.
int CountBlocks(int storedKind) {
  int n = 0;
  for (const Block* b = blocks.head; b; b = b->next) n += b->kind == storedKind;
  return n;
}

// ---------------------------------------------------------------------------------------------
// The ordinary stages.

class Area8Stage : public ::testing::Test {
 protected:
  // Keeps the state so that TearDown can end the simulation; a test that never calls this leaves
  // it null.
  void Start(int stage) { state = StartSimulation(1, 8, stage); }
  void TearDown() override {
    if (state) EndSimulation(state);
  }
  StageState* state = nullptr;
};

TEST_F(Area8Stage, TheEnclosedAscent) {
  Start(1);
  EXPECT_TRUE(followX);
  EXPECT_TRUE(followY);
  const double up = kPi / 2;
  ExpectBlocks({
      {-200, -1160, 0, -39}, {220, -1160, 0, -39}, {640, -1160, 0, -39}, {960, -1160, 0, -33},
      {860, 300, 0, -39}, {440, 300, 0, -39}, {20, 300, 0, -39}, {-300, 300, 0, -33},
      {-400, 100, up, -39}, {-400, -320, up, -39}, {-400, -740, up, -39}, {-400, -1060, up, -33},
      {1060, -960, up, -39}, {1060, -540, up, -39}, {1060, -120, up, -39}, {1060, 200, up, -33},
      {0, 90, 0.1, -12},
      {460, -700, 0, -59}, {880, -700, 0, -59},
  });
  // These totals close the gap that ExpectBlocks leaves: a surplus platform or spring would fail
  // here.
  EXPECT_EQ(CountBlocks(1), 11);
  EXPECT_EQ(CountBlocks(6), 9);
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{
           {435, 40}, {570, -45}, {145, -350}, {300, -810}, {440, -815}, {650, -810}}) {
    bool found = false;
    for (const Block* b = blocks.head; b; b = b->next) found |= b->kind == 6 && b->x == x && b->y == y;
    EXPECT_TRUE(found) << "spring at " << x << ", " << y;
  }
  bool first = false, last = false;
  for (const Block* b = blocks.head; b; b = b->next) {
    // Or-ing over the whole list finds the two pointer-controlled blocks wherever they stand in
    // it.
    first |= b->x == 210 && b->y == 150 && b->pointerControlled;
    last |= b->x == 870 && b->y == -830 && b->pointerControlled;
  }
  EXPECT_TRUE(first && last);
  EXPECT_TRUE(HasActor(kActorGoal, 870, -940));
  // Three blocks of sweets: two columns 72 apart, three sweets 64 apart going down.
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{-180, -300}, {-20, -1035}, {850, 15}}) {
    for (const double dx : {0.0, 72.0}) {
      for (const double dy : {0.0, 64.0, 128.0}) EXPECT_TRUE(HasActor(kActorSweet, x + dx, y + dy)) << x + dx << ", " << y + dy;
    }
  }
  // Three groups of two columns by three sweets make 18, so there are no sweets besides those
  // checked above.
  EXPECT_EQ(Count(kActorSweet), 18);
}

TEST_F(Area8Stage, TheRunOverUprightPlatforms) {
  Start(2);
  EXPECT_TRUE(followX);
  EXPECT_FALSE(followY);
  const double up = kPi / 2;
  std::vector<BlockRow> rows = {
      {-400, -200, up, -33}, {-400, 0, up, -33}, {-400, 200, up, -33},
      {2940, -200, up, -33}, {2940, 0, up, -33}, {2940, 200, up, -33},
      {195, 150, up, 1}, {440, 120, up, 1}, {720, 105, up, 1}, {1045, 105, up, 1},
      {1290, 50, up, 1}, {1585, -25, up, 1}, {2040, 150, up, 1}, {2680, 115, 0, 1},
      {890, -10, up, -1}, {1440, -30, up, -1},
      {585, 180, up, -33}, {890, 220, up, -33}, {1800, 200, up, -33},
      {585, -110, 0, -33}, {1800, 55, 0, -33},
      {2275, 155, -kPi / 4, -33}, {2540, 200, -kPi / 4, -33},
  };
  // Ceiling and floor are eight pieces each, 420 apart, with centres from -200 to 2740. The
  // explicit 15 replaces the 10 that kind -39 would bring by itself.
  for (int k = 0; k < 8; ++k) {
    rows.push_back({-200.0 + 420 * k, -270, 0, -39, 15});
    rows.push_back({-200.0 + 420 * k, 300, 0, -39, 15});
  }
  ExpectBlocks(rows);
  EXPECT_TRUE(FindBlock({890, -10, up, -1})->seesaw);
  EXPECT_TRUE(HasActor(kActorGoal, 2680, -80));
  // Six columns 64 apart, from x 2255 to 2575, with three sweets in each.
  for (int i = 0; i < 6; ++i) {
    for (const double y : {-150.0, -100.0, -50.0}) EXPECT_TRUE(HasActor(kActorSweet, 2255 + 64 * i, y));
  }
}

TEST_F(Area8Stage, TheRunThroughTheCageAndTheSpringTriangle) {
  Start(3);
  EXPECT_TRUE(followX);
  EXPECT_FALSE(followY);
  const double up = kPi / 2;
  std::vector<BlockRow> rows = {
      {185, 160, 0, 1}, {505, -45, 0, 1}, {505, 80, up, 1}, {1535, 30, up, 1}, {1735, 30, up, 1},
      {1975, -35, up, 1}, {2160, 120, kPi / 4, 1}, {2400, 155, -kPi / 4, 1},
      {760, -60, up, 4}, {760, 90, up, 4}, {920, -60, up, 4}, {920, 90, up, 4}, {840, 15, 0, 4},
      {1975, 150, up, 4}, {2730, 170, -kPi / 2, 4}, {2840, 170, -kPi / 2, 4},
      {1195, 25, -kPi / 3, 6}, {1275, 25, kPi / 3, 6}, {1235, 155, 0, 6},
      {1110, 180, -kPi / 3, -51}, {1360, 180, kPi / 3, -51},
      {1635, 30, kPi / 3, -31}, {2100, -45, -kPi / 4, -31},
      {2340, 100, kPi / 4, -14}, {2785, 250, 0, -14},
  };
  // Here the ceiling does the usual 10 but the floor does 16, so both rows state their damage
  // outright.
  for (int k = 0; k < 8; ++k) {
    rows.push_back({-200.0 + 420 * k, -280, 0, -39, 10});
    rows.push_back({-200.0 + 420 * k, 300, 0, -39, 16});
  }
  ExpectBlocks(rows);
  // Length and bounce are not part of a BlockRow, so the two blocks with particular values are
  // looked up again.
  EXPECT_EQ(FindBlock({840, 15, 0, 4})->halfLength, 50);
  EXPECT_EQ(FindBlock({1235, 155, 0, 6})->bounce, 1.7);
  EXPECT_TRUE(HasActor(kActorGoal, 2615, 105));
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{
           {1195, 125}, {1235, 125}, {1275, 125}, {760, -150}, {920, -150}, {1235, -50}, {1535, -115}, {1735, -115},
           {2500, 60}}) {
    EXPECT_TRUE(HasActor(kActorSweet, x, y)) << x << ", " << y;
  }
}

// One actor as it was at its creation, with the substep in which the script made it.
struct Thrown {
  int time;
  int kind;
  double x, y, angle;
};

// The actors the stage's event script creates from `first` to `last`, the player standing still.
std::vector<Thrown> EventActors(int stage, int first, int last, double px, double py) {
  // No simulation is started: the script gets a bare player whose position stays fixed, so
  // anything placed relative to the player has predictable coordinates.
  Player player;
  InitPlayer(player, 1);
  player.x = px;
  player.y = py;
  std::vector<Thrown> thrown;
  // Both ends of the range are included. Only the script runs and nothing moves the actors, so
  // each is recorded with its creation values. They stay in the global list afterwards, where a
  // test can look at the last one through the tail, and the test has to remove them.
  for (int time = first; time <= last; ++time) {
    for (const Actor* a : ActorsCreatedBy([&] { RunStageEvents(8, stage, time, false, player); })) {
      thrown.push_back({time, a->kind, a->x, a->y, a->angle});
    }
  }
  return thrown;
}

// Compares in order of creation and without tolerance, so expected angles must be written to the
// last digit. The size is asserted first because the loop indexes both lists.
void ExpectThrown(const std::vector<Thrown>& got, const std::vector<Thrown>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].time, expected[i].time) << i;
    EXPECT_EQ(got[i].kind, expected[i].kind) << i;
    EXPECT_EQ(got[i].x, expected[i].x) << i;
    EXPECT_EQ(got[i].y, expected[i].y) << i;
    EXPECT_EQ(got[i].angle, expected[i].angle) << i;
  }
}

// With 600 substeps to the second, four seconds are 2400 substeps. The player stands at x 100, so
// a bomb at 0 is on the left and one at 200 on the right. Odd multiples of 2400 go left and even
// ones right, which makes the one at 72000, the 30th, a right one.
TEST(Area8Scripts, TheAscentTossesBombsLeftThenRightEveryFourSeconds) {
  const double up = -kPi / 2;
  ExpectThrown(EventActors(1, 1, 9600, 100, 50),
               {{2400, 31, 0, -270, up}, {4800, 31, 200, -270, up}, {7200, 31, 0, -270, up}, {9600, 31, 200, -270, up}});
  // Tossed upwards at speed 1, to fall back past the player.
  EXPECT_DOUBLE_EQ(actors.tail->vy, -1);
  // The cosine of -pi/2 is not exactly zero in floating point, hence the tolerance.
  EXPECT_NEAR(actors.tail->vx, 0, 1e-15);
  RemoveAllActors();
  // After two minutes the late bombardment comes on top.
  ExpectThrown(EventActors(1, 71999, 72600, 100, 50),
               {{72000, 31, 200, -270, up}, {72300, 31, 100, -400, kPi / 2}, {72600, 31, 100, -400, kPi / 2}});
  RemoveAllActors();
}

// Ten seconds are 6000 substeps. The three angles are 0.2 apart and lie between -pi/2, straight
// up, and 0, to the right, so the fan opens up and to the right. The bombs start 320 to the left
// of the player, at 700 - 320 = 380.
TEST(Area8Scripts, TheRunFiresAFanOfFastBombsFromBelowTheFloor) {
  ExpectThrown(EventActors(2, 1, 12000, 700, 100), {
                                                      {6000, 32, 380, 320, -1.1471975511965977},
                                                      {6000, 32, 380, 320, -1.3471975511965977},
                                                      {6000, 32, 380, 320, -1.5471975511965976},
                                                      {12000, 32, 380, 320, -1.1471975511965977},
                                                      {12000, 32, 380, 320, -1.3471975511965977},
                                                      {12000, 32, 380, 320, -1.5471975511965976},
                                                  });
  EXPECT_DOUBLE_EQ(std::hypot(actors.tail->vx, actors.tail->vy), 5);
  EXPECT_EQ(actors.tail->damage, 45);
  RemoveAllActors();
  // Starting at 72001 leaves out the fan due at 72000, the twelfth multiple of 6000. The late bomb
  // appears 450 above the player: 100 - 450 = -350.
  ExpectThrown(EventActors(2, 72001, 72300, 700, 100), {{72000 + 300, 31, 700, -350, kPi / 2}});
  RemoveAllActors();
}

TEST(Area8Scripts, TheThirdStageHasOnlyTheLateBombardment) {
  // The single range from 1 also proves that nothing at all is created before 72300.
  ExpectThrown(EventActors(3, 1, 72600, 0, 0), {{72300, 31, 0, -450, kPi / 2}, {72600, 31, 0, -450, kPi / 2}});
  RemoveAllActors();
}

// ---------------------------------------------------------------------------------------------
// The final boss.

class FinalBoss : public ::testing::Test {
 protected:
  // Some tests call this again after ending the simulation, to get a fresh arena within one test;
  // TearDown then ends the newest state.
  void SetUp() override {
    state = StartSimulation(1, 8, 4);
    player = state->player;
    player->x = -200;  // out of the way unless a test says otherwise
    player->y = 200;
    player->vx = player->vy = 0;
  }
  void TearDown() override { EndSimulation(state); }
  // Fetched from the record at each call, because the boss gets another body when the guarded
  // phase ends. A reference kept across that change would refer to the old one.
  Actor& Boss() { return *finalBoss.boss; }
  // The script, then the world's movement, as in a substep without contacts.
  void Step(int time) {
    // The script sets velocities first and the movement then applies them, so a new velocity shows
    // in the position within the same substep. Each substep moves an actor by a tenth of its
    // velocity.
    UpdateFinalBoss(time, *player);
    MoveActors();
  }
  // Puts the boss on screen coordinates (sx, sy).
  void PlaceBoss(double sx, double sy) {
    // The camera stands still in this arena at about (-250, -350), so screen (400, 570) is world
    // (150, 220), give or take the camera's 0.001.
    Boss().x = cameraX + sx;
    Boss().y = cameraY + sy;
  }
  StageState* state = nullptr;
  Player* player = nullptr;
};

TEST_F(FinalBoss, TheArenaIsBuiltInOrderAndTheRecordIsReset) {
  // A previous attempt left its record behind; the builder starts afresh.
  EndSimulation(state);
  // Every value differs from what a fresh start must give, so a field that the builder forgot
  // would show.
  finalBoss.hitPoints = -40;
  finalBoss.phase = 2;
  finalBoss.timer = 77;
  finalBoss.mark = 5;
  finalBoss.shotCooldown = 3;
  // An earlier boss of the same run exploded: the explosions here start their own sequence anew.
  ResetExplosionOffsets();
  const int firstOffset = ExplosionOffset();
  // Moves the sequence on, so that getting the first offset again below can only come from a reset
  // during the start.
  for (int k = 0; k < 5; ++k) ExplosionOffset();
  state = StartSimulation(1, 8, 4);
  EXPECT_EQ(ExplosionOffset(), firstOffset);
  EXPECT_EQ(finalBoss.hitPoints, 12);
  EXPECT_EQ(finalBoss.phase, 0);
  EXPECT_EQ(finalBoss.timer, 0);
  EXPECT_EQ(finalBoss.mark, 0);
  EXPECT_EQ(finalBoss.shotCooldown, 900);
  EXPECT_EQ(finalBoss.trackedShot, nullptr);
  EXPECT_FALSE(followX);
  EXPECT_FALSE(followY);
  EXPECT_DOUBLE_EQ(cameraX, -249.999);
  EXPECT_DOUBLE_EQ(cameraY, -349.999);

  struct Row {
    double x, y, angle;
    int kind, damage;
    double halfLength, bounce;
  };
  const double up = kPi / 2;
  const Row rows[] = {
      {550, -250, up, -17, 10, 200, 0.99}, {550, 150, up, -17, 10, 200, 0.99},
      {-250, -250, up, -17, 10, 200, 0.99}, {-250, 150, up, -17, 10, 200, 0.99},
      {350, -330, 0, -18, 10, 200, 0.5},    {-50, -330, 0, -18, 10, 200, 0.5},
      {150, 250, 0, -19, 10, 200, 1.5},     {470, 250, 0, -13, 10, 100, 1.5},
      {-170, 250, 0, -13, 10, 100, 1.5},    {-50, -150, 0, -18, 0, 200, 0.5},
      {350, -150, 0, -18, 0, 200, 0.5},     {300, 150, 0, 1, 0, 100, 0.95},
      {0, 150, 0, 1, 0, 100, 0.95},
  };
  // Walks the list from its head in step with the rows, so the order of creation is checked as
  // well as the values. The kinds in the rows are the stored ones.
  const Block* b = blocks.head;
  for (const Row& row : rows) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, row.x);
    EXPECT_EQ(b->y, row.y);
    EXPECT_EQ(b->angle, row.angle);
    EXPECT_EQ(b->kind, row.kind) << row.x << ", " << row.y;
    EXPECT_EQ(b->damage, row.damage) << row.x << ", " << row.y;
    EXPECT_EQ(b->halfLength, row.halfLength);
    EXPECT_EQ(b->bounce, row.bounce);
    // The two pieces at y -150 must be the very blocks that the record points to, since the change
    // of phase removes them through it.
    if (row.y == -150) {
      EXPECT_EQ(b, row.x < 0 ? finalBoss.barrierLeft : finalBoss.barrierRight);
    }
    b = b->next;
  }
  // The list must end with the last row: the arena has no further blocks.
  EXPECT_EQ(b, nullptr);
  // Head and tail are the same actor, so the boss is the only one at the start.
  ASSERT_EQ(actors.head, finalBoss.boss);
  EXPECT_EQ(actors.tail, finalBoss.boss);
  EXPECT_EQ(Boss().kind, 10070);
  EXPECT_EQ(Boss().x, 150);
  EXPECT_EQ(Boss().y, -270);
  EXPECT_EQ(Boss().radius, 72);
}

TEST_F(FinalBoss, TheShotIsReadyAtOnceAndThenEvery900Substeps) {
  player->x = 0;
  player->y = 0;
  player->vx = 1e-13;  // at rest, facing right
  // A value of 1 is a fresh press; larger values mean that the key is being held.
  keyState->down = 1;
  UpdateFinalBoss(1, *player);
  ASSERT_NE(finalBoss.trackedShot, nullptr);
  const Actor& shot = *finalBoss.trackedShot;
  EXPECT_EQ(shot.kind, 10040);
  EXPECT_EQ(shot.angle, 0);
  EXPECT_DOUBLE_EQ(shot.vx, 10);
  EXPECT_DOUBLE_EQ(player->vx, 1e-13 - 1);  // pushed left by 1
  EXPECT_EQ(finalBoss.shotCooldown, 0);
  // The rest of the frame, and the key held on: no second shot until the cooldown is 900 again.
  std::vector<int> fired;
  for (int time = 2; time <= 2000; ++time) {
    // For the first ten substeps the press still looks fresh, so only the cooldown can prevent a
    // second shot. After that the value grows as for a held key. Fresh presses come at 901,
    // exactly when the cooldown is 900 again, and at 1900, well after it was ready, which shows
    // that no shot goes off by itself.
    keyState->down = time <= 10 ? 1 : time - 9;
    if (time == 901 || time == 1900) keyState->down = 1;
    const Actor* before = actors.tail;
    UpdateFinalBoss(time, *player);
    // The charge at substep 1200 also adds an actor at the tail, so the kind has to be checked
    // too.
    if (actors.tail != before && actors.tail->kind == 10040) fired.push_back(time);
    if (time == 900) {
      EXPECT_EQ(finalBoss.trackedShot, &shot) << "still tracked at cooldown 899";
    }
  }
  EXPECT_EQ(fired, (std::vector<int>{901, 1900}));
}

TEST_F(FinalBoss, AShotHurtsOnlyInTheBouncingPhaseAfterItsStillness) {
  struct Case {
    int phase, timer, hitPoints;
    bool hurts;
  };
  const Case cases[] = {
      {2, 0, 5, true},     // the timer goes below 0 in this substep
      {2, -500, 3, true},
      {2, 1, 5, false},    // the timer reaches 0: still the stillness
      {2, 400, 5, false},
      {1, -10, 8, false},  // homing
      {0, -10, 12, false}, // guarded
  };
  // The timer is counted down before the hit is judged, and the boss is open only below 0. From 0
  // it drops to -1 and the shot hurts; from 1 it reaches 0 and the shot does not. Whether it hurts
  // or not, a shot that touches is removed and no longer tracked.
  for (const Case& c : cases) {
    finalBoss.phase = c.phase;
    finalBoss.timer = c.timer;
    finalBoss.hitPoints = c.hitPoints;
    finalBoss.mark = 0;
    finalBoss.shotCooldown = 100;
    Boss().flashFrames = 0;
    Actor* shot = CreateActor(Boss().x + Boss().radius + 16, Boss().y, 0, 10040);  // just touching
    finalBoss.trackedShot = shot;
    UpdateFinalBoss(5, *player);
    EXPECT_EQ(finalBoss.hitPoints, c.hitPoints - (c.hurts ? 1 : 0)) << c.phase << " " << c.timer;
    EXPECT_EQ(Boss().flashFrames, c.hurts ? 16 : 0);
    EXPECT_EQ(finalBoss.trackedShot, nullptr);
    // Only the address is compared; the shot itself may no longer be read.
    for (const Actor* a = actors.head; a; a = a->next) EXPECT_NE(a, shot) << "the shot is used up";
  }
  // A shot that misses stays tracked.
  finalBoss.phase = 2;
  finalBoss.timer = -50;
  finalBoss.hitPoints = 5;
  // Contact reaches to the boss's radius plus 16, that is 88, so 88.01 is a miss.
  finalBoss.trackedShot = CreateActor(Boss().x + Boss().radius + 16.01, Boss().y, 0, 10040);
  UpdateFinalBoss(5, *player);
  EXPECT_NE(finalBoss.trackedShot, nullptr);
  EXPECT_EQ(finalBoss.hitPoints, 5);
}

TEST_F(FinalBoss, GuardedTouchesCountOnceInTwoSeconds) {
  // The player stays touching the boss (at the greatest distance that counts).
  player->x = Boss().x;
  player->y = Boss().y + 72 + 1 + 16;
  std::vector<int> hurt;
  for (int time = 1; time <= 3000; ++time) {
    const int before = finalBoss.hitPoints;
    // Without MoveActors the charge that starts at 1200 gives the boss a velocity but does not
    // carry it away from the player.
    UpdateFinalBoss(time, *player);
    if (finalBoss.hitPoints < before) hurt.push_back(time);
    if (time == 1) {
      EXPECT_EQ(Boss().flashFrames, 16);
    }
  }
  // A touch at substep 1 sets the timer to 1200. It is 0 at 1201 and below 0 at 1202, when the
  // next touch counts, so the spacing is 1201. The loop ends at 3000, before the guard after the
  // third touch runs out and the phase changes.
  EXPECT_EQ(hurt, (std::vector<int>{1, 1202, 2403}));
  EXPECT_EQ(finalBoss.hitPoints, 9);
  // A hair further away is no touch.
  EndSimulation(state);
  SetUp();
  player->x = Boss().x;
  player->y = Boss().y + 89.001;
  UpdateFinalBoss(1, *player);
  EXPECT_EQ(finalBoss.hitPoints, 12);
}

// The direction to the player is clamped to the range from pi/4 to 3pi/4, and y grows downwards,
// so the boss never charges up or flat. For a player at (-300, -1) the angle is about -3.14, below
// the lower bound, so the charge goes down and right although the player is on the left.
TEST_F(FinalBoss, ChargesEveryEightSecondsAlwaysDownwards) {
  struct Case {
    double px, py;  // relative to the boss
    double angle;
  };
  const Case cases[] = {
      {0, -300, kPi / 4},                                       // player above: down and right
      {0, 300, kPi / 2},                                        // straight down
      {300, 300, kPi / 4},                                      // exactly the right bound
      {-300, 100, 3 * kPi / 4},                                 // beyond 3pi/4
      {-300, -1, kPi / 4},                                      // up and left
      {100 * std::cos(1.2), 100 * std::sin(1.2), 1.2},          // inside the bounds
  };
  for (const Case& c : cases) {
    EndSimulation(state);
    SetUp();
    player->x = 150 + c.px;
    player->y = -270 + c.py;
    // The neighbours of 1200, and 4800 itself, must do nothing: charges fall 1200 substeps into
    // each cycle of 4800.
    for (const int time : {1199, 1201, 4800}) {
      UpdateFinalBoss(time, *player);
      EXPECT_EQ(Boss().vx, 0);
      EXPECT_EQ(actors.tail, finalBoss.boss);
    }
    UpdateFinalBoss(1200, *player);
    EXPECT_NEAR(Boss().vx, 3 * std::cos(c.angle), 1e-12) << c.px << ", " << c.py;
    EXPECT_NEAR(Boss().vy, 3 * std::sin(c.angle), 1e-12);
    // The charge also sends out a wave, created 10 ahead of the boss in the charge's direction and
    // with the boss's own velocity.
    const Actor& wave = *actors.tail;
    EXPECT_EQ(wave.kind, 10080);
    EXPECT_DOUBLE_EQ(wave.x, 150 + 10 * std::cos(c.angle));
    EXPECT_DOUBLE_EQ(wave.y, -270 + 10 * std::sin(c.angle));
    EXPECT_NEAR(wave.angle, c.angle, 1e-12);
    EXPECT_NEAR(wave.vx, Boss().vx, 1e-12);
    EXPECT_NEAR(wave.vy, Boss().vy, 1e-12);
  }
  // And again at 6000 and 10800.
  for (const int time : {6000, 10800}) {
    const Actor* before = actors.tail;
    UpdateFinalBoss(time, *player);
    EXPECT_NE(actors.tail, before);
    EXPECT_EQ(actors.tail->kind, 10080);
  }
}

TEST_F(FinalBoss, AChargeRestsAtTheBottomForTenSecondsThenRisesHome) {
  PlaceBoss(400, 570);
  Boss().vy = 3;
  int stillSince = 0, risingAt = 0;
  // The loop lies between the charges at 1200 and 6000, so neither disturbs the descent, the rest
  // and the return.
  for (int time = 1300; time < 5000; ++time) {
    Step(time);
    if (!stillSince && Boss().vy == 0) stillSince = time;
    if (!risingAt && Boss().vy < 0) {
      risingAt = time;
      EXPECT_NEAR(Boss().vy, -6 + 0.003, 1e-12);
    }
  }
  // The rest countdown starts at 600 and takes its first step in the substep that stops the boss.
  EXPECT_EQ(risingAt - stillSince, 599);
  EXPECT_EQ(Boss().vy, 0);  // parked at home
  // The boss rises by about 0.6 a substep and stops once it has passed its home height, so it ends
  // less than 1 above it.
  EXPECT_LT(Boss().y, -270);
  EXPECT_GT(Boss().y, -271);
  // Parked a hair above its home height, it still charges down at the next charge.
  const double parkedY = Boss().y;
  Step(6000);
  EXPECT_GT(Boss().vy, 2);
  EXPECT_GT(Boss().y, parkedY);
}

TEST_F(FinalBoss, TheThirdTouchChangesTheBodyOnceTheGuardIsOver) {
  // Two touches are taken as done; the one below brings the hit points from 10 to 9, where the
  // guarded phase is to end.
  finalBoss.hitPoints = 10;
  finalBoss.timer = 0;
  Boss().vx = 2;
  player->x = Boss().x + 80;
  player->y = Boss().y;
  UpdateFinalBoss(100, *player);
  ASSERT_EQ(finalBoss.hitPoints, 9);
  ASSERT_EQ(finalBoss.timer, 1200);
  // The player leaves so that no further touch counts while the guard runs down.
  player->x = -200;
  player->y = 200;
  Boss().x = 222;
  int changedAt = 0;
  // The range includes the charge time 1200. The boss must stay still there too, so no charge
  // starts once the hit points are at 9.
  for (int time = 101; time <= 1400 && !changedAt; ++time) {
    Step(time);
    if (finalBoss.phase == 1) changedAt = time;
    else EXPECT_EQ(Boss().vx, 0);
  }
  EXPECT_EQ(changedAt, 100 + 1200);
  EXPECT_EQ(finalBoss.phase, 1);
  EXPECT_EQ(finalBoss.timer, 1200);
  EXPECT_EQ(Boss().kind, 10071);
  // The new body takes over the x of the old one, and stands at the home height.
  EXPECT_EQ(Boss().x, 222);
  EXPECT_EQ(Boss().y, -270);
  EXPECT_EQ(finalBoss.barrierLeft, nullptr);
  EXPECT_EQ(finalBoss.barrierRight, nullptr);
  for (const Block* b = blocks.head; b; b = b->next) EXPECT_NE(b->y, -150) << "the barrier is gone";
  EXPECT_EQ(actors.head, finalBoss.boss);  // the first body is gone
  EXPECT_EQ(Count(10070), 0);
}

TEST_F(FinalBoss, TheScreensEdgesHurtTheHomingBoss) {
  struct Case {
    double sx, sy, vx, vy;
    int lost;
    double bouncedVx, bouncedVy;
  };
  // An edge costs a hit point only while the boss is outside and still moving outwards. That part
  // of the velocity is then turned round and cut to a fifth, so -2 becomes 0.4, and the other part
  // is kept. In a corner each axis is judged by itself.
  const Case cases[] = {
      {-1, 300, -2, 0, 1, 0.4, 0},       // out at the left, still moving out
      {-1, 300, 2, 0, 0, 2, 0},          // out at the left, already coming back
      {0, 300, -2, 0, 0, -2, 0},         // on the line
      {801, 300, 3, 0.5, 1, -0.6, 0.5},  // right
      {400, -1, 0.5, -1, 1, 0.5, 0.2},   // top
      {400, 601, 0, 2, 1, 0, -0.4},      // bottom
      {-5, 605, -1, 1, 2, 0.2, -0.2},    // a corner costs two
      {400, 300, -3, 3, 0, -3, 3},       // inside
  };
  for (const Case& c : cases) {
    finalBoss.phase = 1;
    finalBoss.hitPoints = 9;
    PlaceBoss(c.sx, c.sy);
    Boss().vx = c.vx;
    Boss().vy = c.vy;
    // Taken before the update, from the position the script will aim from.
    const double aim = std::atan2(player->y - Boss().y, player->x - Boss().x);
    UpdateFinalBoss(50, *player);
    EXPECT_EQ(finalBoss.hitPoints, 9 - c.lost) << c.sx << ", " << c.sy;
    // After any bounce comes a pull of 0.0031 towards the player, and then a loss of 0.0002 of the
    // sum. Swapping the two would give a slightly different velocity.
    EXPECT_NEAR(Boss().vx, (c.bouncedVx + 0.0031 * std::cos(aim)) * (1 - 0.0002), 1e-12) << c.sx << ", " << c.sy;
    EXPECT_NEAR(Boss().vy, (c.bouncedVy + 0.0031 * std::sin(aim)) * (1 - 0.0002), 1e-12) << c.sx << ", " << c.sy;
  }
  // From 6 a corner leaves 4; the boss then stops for the bouncing phase.
  finalBoss.hitPoints = 6;
  PlaceBoss(-5, -5);
  Boss().vx = Boss().vy = -1;
  UpdateFinalBoss(60, *player);
  EXPECT_EQ(finalBoss.hitPoints, 4);
  // The change of phase comes in the substep after the loss, not together with it.
  UpdateFinalBoss(61, *player);
  EXPECT_EQ(finalBoss.phase, 2);
  EXPECT_EQ(finalBoss.timer, 600);
  EXPECT_EQ(Boss().vx, 0);
  EXPECT_EQ(Boss().vy, 0);
}

TEST_F(FinalBoss, TheBouncingPhaseTimetable) {
  finalBoss.phase = 2;
  finalBoss.hitPoints = 5;
  finalBoss.timer = 600;
  // The test jumps straight into the phase, so it sets the second body's kind by hand.
  Boss().kind = 10071;
  PlaceBoss(600, 420);
  player->x = -150;  // left of the boss throughout
  player->y = 100;
  const double startX = Boss().x, startY = Boss().y;
  const int t0 = 20000;
  int mark = 0;
  for (int time = t0; time < t0 + 600; ++time) {
    Step(time);
    // The timer goes from 600 to 0 in 600 substeps, the last being t0 + 599. The script notes that
    // substep as its mark, and the whole timetable counts from it.
    if (finalBoss.timer == 0) mark = time;
  }
  EXPECT_EQ(mark, t0 + 599);
  EXPECT_EQ(finalBoss.mark, mark);
  EXPECT_EQ(Boss().x, startX);  // still all along
  EXPECT_EQ(Boss().y, startY);

  struct Seen {
    double x, y, vx, vy;
  };
  std::map<int, Seen> at;  // by the cycle position c, after the substep
  std::map<int, int> created;
  // Runs one full cycle of 12000 and five substeps more, to see the next one begin.
  for (int c = 1; c <= 12000 + 5; ++c) {
    // The script aims and creates from where the boss stands before the substep's movement.
    const double bx = Boss().x, by = Boss().y;
    const std::vector<Actor*> made = ActorsCreatedBy([&] { Step(mark + c); });
    if (c == 11301) {
      const double aim = std::atan2(player->y - by, player->x - bx);
      EXPECT_NEAR(Boss().vx, 0.03 * std::cos(aim), 1e-12);
      EXPECT_NEAR(Boss().vy, 0.03 * std::sin(aim), 1e-12);
    }
    if (c == 3) {
      // The boss heads for (150, -150). At a tenth of the velocity per substep, a speed of
      // distance / 55 covers the way in 550 substeps, so it arrives well before c = 630.
      const double distance = std::hypot(150 - bx, -150 - by);
      EXPECT_NEAR(std::hypot(Boss().vx, Boss().vy), distance / 55, 1e-9);
      EXPECT_NEAR(std::atan2(Boss().vy, Boss().vx), std::atan2(-150 - by, 150 - bx), 1e-12);
    }
    for (const Actor* a : made) {
      created[c % 12000] = a->kind;
      // A new actor starts at the boss's centre and has already made its first move within the
      // same Step.
      EXPECT_EQ(a->x, bx + a->vx / 10);
      EXPECT_EQ(a->y, by + a->vy / 10);
      if (a->kind == 21) {
        EXPECT_NEAR(a->angle, std::atan2(player->y - by, player->x - bx), 1e-12);
      }
      if (a->kind == 31) {
        EXPECT_EQ(a->angle, kPi / 2);
      }
    }
    at[c] = {Boss().x, Boss().y, Boss().vx, Boss().vy};
    if (c > 700 && c < 11300) {  // the crossing turns at the screen's sides
      EXPECT_GE(Boss().x - cameraX, 100 - 3);
      EXPECT_LE(Boss().x - cameraX, 700 + 3);
    }
  }
  EXPECT_EQ(at[2].vx, 0);                               // nothing before c = 3
  EXPECT_EQ(at[629].vx, 0);                             // stopped at the centre line
  EXPECT_EQ(at[629].vy, 0);
  EXPECT_NEAR(at[629].x, 150, 2);
  EXPECT_NEAR(at[629].y, -150, 2);
  EXPECT_EQ(at[630].vx, -2);                            // towards the player
  EXPECT_EQ(at[630].vy, 0);
  EXPECT_DOUBLE_EQ(at[631].vy, 0.004);                  // falls from here on
  // The map holds whatever the cycle created, so this also proves that nothing else was fired.
  EXPECT_EQ(created, (std::map<int, int>{{3000, 21}, {6000, 31}, {6300, 31}, {6600, 31}}));
  EXPECT_EQ(at[11300].vx, 0);
  EXPECT_EQ(at[11300].vy, 0);
  EXPECT_EQ(at[11700].vx, 0);
  EXPECT_EQ(at[11700].vy, 0);
  EXPECT_EQ(at[12002].x, at[11700].x);                  // still until the next cycle starts
  // Position 12003 is position 3 of the next cycle, where the boss sets off again.
  EXPECT_NE(at[12003].vx, 0);
  // The crossing bounces off the bottom of the screen.
  double deepest = -1e9;
  for (int c = 631; c < 11300; ++c) deepest = std::max(deepest, at[c].y);
  EXPECT_GT(deepest - cameraY, 580);
  EXPECT_LE(deepest - cameraY, 581);
}

TEST_F(FinalBoss, DefeatTwelveExplosionsThenTheGoalClearsTheStage) {
  // The last hit point and a shot on its way.
  finalBoss.phase = 2;
  finalBoss.hitPoints = 1;
  finalBoss.timer = -100;
  finalBoss.mark = state->time;
  finalBoss.shotCooldown = 50;
  // At 60 from the centre the shot is within the contact distance of 88, so it takes the last hit
  // point at once.
  finalBoss.trackedShot = CreateActor(Boss().x, Boss().y + 60, 0, 10040);
  const double bx = Boss().x, by = Boss().y;
  RemoveAllEffects();
  std::vector<int> explosions;
  int goalAt = 0;
  int result = 0;
  int hitAt = 0;
  while (result == 0 && state->time < 5000) {
    result = SimulateFrame(*state, {400, 300, 0, 0});
    // After defeat the hit points serve as a countdown, going down by one each substep and already
    // at -1 in the substep of the hit. If a frame ends with them at -4, the hit was 3 substeps
    // earlier.
    if (!hitAt && finalBoss.hitPoints <= 0) hitAt = state->time - (-finalBoss.hitPoints - 1);
    for (Effect* e = effects.head; e; e = e->next) {
      if (e->kind != kEffectHalfExplosion) continue;
      explosions.push_back(finalBoss.hitPoints);
      EXPECT_GE(e->x, static_cast<int>(bx) - 60);
      EXPECT_LE(e->x, static_cast<int>(bx) + 59);
      EXPECT_GE(e->y, static_cast<int>(by) - 60);
      EXPECT_LE(e->y, static_cast<int>(by) + 59);
    }
    // Emptying the list after every frame lets each explosion be counted once.
    RemoveAllEffects();
    if (!goalAt && Count(kActorInvisibleGoal) > 0) goalAt = finalBoss.hitPoints;
  }
  EXPECT_EQ(result, 1);
  // The goal comes in the 3000th substep of the countdown, counting the substep of the hit.
  EXPECT_EQ(state->time, hitAt + 2999);
  EXPECT_EQ(goalAt, -3000);
  EXPECT_EQ(Boss().vx, 0);
  EXPECT_EQ(Boss().vy, 0);
  std::vector<int> expected;
  // One explosion every 250 substeps; the twelfth falls on -3000, together with the goal.
  for (int k = 1; k <= 12; ++k) expected.push_back(-250 * k);
  // Explosions are seen at the end of the frame: the hit points then may have run on a little.
  ASSERT_EQ(explosions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // The countdown may run on by up to 9 before the frame ends: the explosion at -250 may be seen
    // at anything from -250 to -259.
    EXPECT_LE(explosions[i], expected[i]);
    EXPECT_GT(explosions[i], expected[i] - 10);
  }
  EXPECT_TRUE(HasActor(kActorInvisibleGoal, 150, -50));
}

}  // namespace
