// Block kinds, their motion, and the ball against them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "shell/camera.h"
#include "stage/block_collision.h"
#include "stage/blocks.h"
#include "stage/player.h"

namespace {

// The camera, the follow flags and the block list are globals that outlive a test, so each test
// starts from a camera at zero and leaves an empty list; a leftover bar would otherwise be moved
// and hit in the next test.
class Terrain : public ::testing::Test {
 protected:
  void SetUp() override {
    cameraX = cameraY = 0;
    followX = followY = false;
  }
  void TearDown() override { RemoveAllBlocks(); }
};

TEST_F(Terrain, KindTableWithSpikeRemapping) {
  // The negative spike rows show the remapping: -33 is stored as -13 (20 added) with damage 10,
  // while -61 is stored as -21 (40 added) with damage 30. -70 stays as it is and does no damage.
  struct Case {
    int kind;
    int storedKind, motion;
    double halfLength, thickness, bounce, inertia;
    int damage;
    bool controlled, seesaw, vertical;
  } cases[] = {
      {1, 1, kMotionPivoting, 100, 10, 0.95, 1, 0, true, false, true},
      {9, 9, kMotionPivoting, 200, 10, 1.7, 1, 0, true, false, true},
      {14, 14, kMotionSliding, 50, 10, 0.99, 1, 0, true, false, true},
      {23, 23, kMotionSliding, 100, 10, 1.7, 1, 0, true, false, false},
      {-5, -5, kMotionPivoting, 100, 10, 0.55, 14000, 0, false, true, true},
      {-7, -7, kMotionPivoting, 100, 10, 0.85, 4000, 0, false, true, true},
      {-33, -13, kMotionFixed, 100, 10, 1.5, 1, 10, false, false, true},
      {-39, -19, kMotionFixed, 200, 10, 1.5, 1, 10, false, false, true},
      {-61, -21, kMotionFixed, 0, 10, 0.99, 1, 30, false, false, true},
      {-27, -27, kMotionFixed, 0, 30, 0.99, 1, 0, false, false, true},
      // Unlisted kinds are invisible points; a remapped kind without a row keeps its damage.
      {0, 0, kMotionPivoting, 0, 0, 0, 1, 0, false, false, false},  // |kind| < 10 pivots
      {17, 17, kMotionSliding, 0, 0, 0, 1, 0, true, false, false},
      {-40, -20, kMotionFixed, 0, 0, 0, 1, 10, false, false, false},
      {-70, -70, kMotionFixed, 0, 0, 0, 1, 0, false, false, false},
  };
  for (const auto& c : cases) {
    const Block* b = CreateBlock(10, 20, 0, c.kind);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(b->kind, c.storedKind);
    EXPECT_EQ(b->motion, c.motion);
    EXPECT_EQ(b->halfLength, c.halfLength);
    EXPECT_EQ(b->reach, c.halfLength);
    EXPECT_EQ(b->thickness, c.thickness);
    EXPECT_EQ(b->bounce, c.bounce);
    EXPECT_EQ(b->inertia, c.inertia);
    EXPECT_EQ(b->damage, c.damage);
    EXPECT_EQ(b->pointerControlled, c.controlled);
    EXPECT_EQ(b->seesaw, c.seesaw);
    EXPECT_EQ(b->vertical, c.vertical);
  }
}

TEST_F(Terrain, EndPointsFollowAngle) {
  // The ends are already in place on creation, without a MoveBlocks call. With y growing
  // downwards, a quarter turn puts endB at 100 * (cos, sin) = (0, 100), below the centre.
  Block* b = CreateBlock(0, 0, std::numbers::pi / 2, 1);
  EXPECT_NEAR(b->endB[0], 0, 1e-9);
  EXPECT_NEAR(b->endB[1], 100, 1e-9);
  EXPECT_NEAR(b->endA[1], -100, 1e-9);
}

TEST_F(Terrain, PivotsWrapAndDampSpin) {
  Block* bar = CreateBlock(0, 0, 3.1, 1);
  Block* seesaw = CreateBlock(0, 0, 0, -1);
  Block* fixed = CreateBlock(0, 0, 0, -11);
  bar->spin = 1.0;  // 0.1 per substep
  seesaw->spin = 1.0;
  fixed->spin = 1.0;
  MoveBlocks();
  // 3.1 + 0.1 = 3.2 passes pi, so a full turn comes off, leaving about -3.083. The angle moves by
  // the undamped spin: damping first would give 3.1992 before the wrap.
  EXPECT_NEAR(bar->angle, 3.2 - 2 * std::numbers::pi, 1e-9);
  EXPECT_NEAR(bar->spin, 0.992, 1e-12);
  EXPECT_NEAR(seesaw->spin, 0.995, 1e-12);
  EXPECT_EQ(fixed->spin, 1.0);  // a fixed bar turning by its own spin is not damped
  EXPECT_NEAR(fixed->angle, 0.1, 1e-12);
}

TEST_F(Terrain, SliderStopsAtItsTravel) {
  Block* slider = CreateBlock(0, 0, 0, 21);  // horizontal
  // Each slider starts just inside its limit and crosses it in one substep; it is then held
  // slightly short of 100 with its speed cleared.
  slider->x = 99.9;
  slider->vx = 4;
  MoveBlocks();
  EXPECT_NEAR(slider->x, 99.9999, 1e-9);
  EXPECT_EQ(slider->vx, 0.0);
  Block* vertical = CreateBlock(0, 0, 0, 11);
  vertical->y = -99.95;
  vertical->vy = -1;
  MoveBlocks();
  EXPECT_NEAR(vertical->y, -99.9999, 1e-9);
  EXPECT_EQ(vertical->vy, 0.0);
}

// Drops a ball straight onto the middle of a level bar and returns its speed after the bounce
// relative to its speed just before.
double BounceRatio(int kind) {
  CreateBlock(0, 0, 0, kind);
  Player player;
  InitPlayer(player, 1);
  // Without gravity and drag only the bounce can change the speed, so 3.0 is still the speed just
  // before contact.
  player.gravity = 0;
  player.drag = 0;
  player.x = 0;
  player.y = -26.2;
  player.vy = 3.0;
  // The loop ends at the first bounce, when vy turns upwards. A ball that never bounced would give
  // -1 and fail the comparison.
  for (int step = 0; step < 40 && player.vy > 0; ++step) {
    PlayerBlockCollisions(player);
    PlayerMotion(player);
  }
  // Cleared here as well as in TearDown, because one test calls this twice and the second ball
  // must meet only its own bar.
  RemoveAllBlocks();
  return -player.vy / 3.0;
}

TEST_F(Terrain, BallLeavesARestingBarWithTheSumOfBouncesLessOne) {
  // Kind 1 gives 0.75, so the ball leaves at 2.25; kind 2 gives 0.3, or 0.9.
  EXPECT_NEAR(BounceRatio(1), 0.95 + 0.8 - 1, 1e-9);
  EXPECT_NEAR(BounceRatio(2), 0.5 + 0.8 - 1, 1e-9);
}

TEST_F(Terrain, SpikesHurtEverySubstepOfContact) {
  CreateBlock(0, 0, 0, -33);  // damage 10
  Player player;
  InitPlayer(player, 1);
  player.y = -25;  // resting on top, within thickness + radius
  player.vy = 0;
  PlayerBlockCollisions(player);
  EXPECT_EQ(player.hp, 170);
  EXPECT_EQ(player.hurtFrames, 18);
  // Put back on the bar so that the second call tests the same contact. It hurts again although
  // hurtFrames is still running: that counter gives no protection from spikes.
  player.x = 0;
  player.y = -25;
  PlayerBlockCollisions(player);
  EXPECT_EQ(player.hp, 160);
  player.hp = 5;
  player.y = -25;
  PlayerBlockCollisions(player);
  EXPECT_EQ(player.hp, 0);  // never below 0
}

TEST_F(Terrain, SeesawTurnsFromImpacts) {
  Block* seesaw = CreateBlock(0, 0, 0, -7);
  Player player;
  InitPlayer(player, 1);
  player.x = 60;  // right half
  player.y = -25.9;
  player.vy = 3;
  PlayerBlockCollisions(player);
  EXPECT_GT(seesaw->spin, 0.0);  // the hit side goes down
  const double rightSpin = seesaw->spin;
  // The first hit's spin is cleared and the ball made anew, so that the mirrored hit starts from
  // the same state and must give the exact opposite spin.
  seesaw->spin = 0;
  player = Player{};
  InitPlayer(player, 1);
  player.x = -60;
  player.y = -25.9;
  player.vy = 3;
  PlayerBlockCollisions(player);
  EXPECT_NEAR(seesaw->spin, -rightSpin, 1e-9);
}

}  // namespace
