// The characters' jets, energy, motion and the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/camera.h"
#include "shell/effects.h"
#include "shell/input_state.h"
#include "shell/sound_bank.h"
#include "stage/player.h"

namespace {

// The camera, the tick counter, the tone slot and the effects are globals shared by all tests,
// hence the reset before each one. A jetToneSlot of -1 means that no jet tone sounds.
class Ball : public ::testing::Test {
 protected:
  void SetUp() override {
    keyState = &keys;
    cameraX = cameraY = 0;
    followX = followY = false;
    techUsed = false;
    tickCount = 0;
    jetToneSlot = -1;
  }
  void TearDown() override {
    keyState = nullptr;
    RemoveAllEffects();
  }
  KeyState keys;
};

int EffectCount() {
  int count = 0;
  for (Effect* e = effects.head; e; e = e->next) ++count;
  return count;
}

// The first three key fields push right, up and left. A value of 1 is a fresh press and a larger
// one a held key, which matters for type 2: its upward jump gives -2.0 for 20 energy when pressed,
// but only -0.01 for 4 while held.
TEST_F(Ball, JetsOfEachCharacter) {
  struct Case {
    int type;
    KeyState keys;
    double dvx, dvy;
    int cost;
  } cases[] = {
      {1, {1, 0, 0, 0, 0}, 0.07, 0, 8},   {1, {0, 1, 0, 0, 0}, 0, -0.15, 10}, {1, {0, 0, 1, 0, 0}, -0.07, 0, 8},
      {1, {1, 0, 1, 0, 0}, 0, 0, 16},     // both sides cancel, both cost
      {4, {0, 1, 0, 0, 0}, 0, -0.15, 10}, // the fragile route has the heroine's jets
      {2, {1, 0, 0, 0, 0}, 0.07, -0.05, 7}, {2, {0, 1, 0, 0, 0}, 0, -2.0, 20}, {2, {0, 2, 0, 0, 0}, 0, -0.01, 4},
      {2, {0, 0, 1, 0, 0}, -0.07, -0.05, 7}, {3, {1, 0, 0, 0, 0}, 0.1, 0.03, 2}, {3, {0, 1, 0, 0, 0}, 0, -0.06, 2},
      {3, {0, 0, 1, 0, 0}, -0.1, 0.03, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Player player;
    InitPlayer(player, c.type);
    // A known store makes the cost readable: a sideways jet of type 1 leaves 100 - 8 plus the
    // regain, capped at the maximum.
    player.energy = 100;
    const double vx = player.vx, vy = player.vy;
    PlayerControl(player, c.keys);
    EXPECT_NEAR(player.vx - vx, c.dvx, 1e-12);
    EXPECT_NEAR(player.vy - vy, c.dvy, 1e-12);
    EXPECT_EQ(player.energy, std::min(100 - c.cost + player.energyRegen, player.maxEnergy));
    EXPECT_EQ(player.jetting, 1);
    EXPECT_TRUE(techUsed);
  }
}

TEST_F(Ball, DoubleJumpsPuffTwiceAtOnceWhileOtherJetsPuffEveryTenthFrame) {
  Player player;
  InitPlayer(player, 2);
  tickCount = 4;  // the next frame is the 5th: not a puff frame
  PlayerControl(player, {0, 1, 0, 0, 0});
  EXPECT_EQ(EffectCount(), 2);
  RemoveAllEffects();
  InitPlayer(player, 1);
  // Any twenty frames in a row hold two multiples of ten, so the count is 2 wherever the tick
  // counter starts.
  for (int frame = 0; frame < 20; ++frame) PlayerControl(player, {1, 0, 0, 0, 0});
  EXPECT_EQ(EffectCount(), 2);  // frames 10 and 20
}

TEST_F(Ball, RunningDryCostsHealth) {
  Player player;
  InitPlayer(player, 3);  // 500 energy, no regain, 2 per jet
  int frames = 0;
  // The bound on frames ends the loop even if health never drops.
  while (player.hp == 100 && frames < 1000) {
    PlayerControl(player, {1, 0, 0, 0, 0});
    ++frames;
  }
  EXPECT_EQ(frames, 251);  // 250 frames on the store, the next one runs dry
  EXPECT_EQ(player.energy, 0);
  PlayerControl(player, {1, 0, 0, 0, 0});
  EXPECT_EQ(player.hp, 98);  // and so on every frame
  // Without keys the jets stop and nothing is spent.
  PlayerControl(player, {});
  EXPECT_EQ(player.jetting, 0);
  EXPECT_EQ(player.hp, 98);
}

TEST_F(Ball, JetToneRisesAsEnergyFalls) {
  Player player;
  InitPlayer(player, 1);
  struct Case {
    int energy;
    int slot;
  } cases[] = {{450, 3}, {400, 3}, {399, 4}, {225, 7}, {50, 10}, {6, 10}, {5, 11}};
  for (const auto& c : cases) {
    // Set anew each time, because the jet of the previous case has spent some. The pairs 400/399
    // and 6/5 sit on both sides of a change of tone.
    player.energy = c.energy;
    PlayerControl(player, {1, 0, 0, 0, 0});
    EXPECT_EQ(jetToneSlot, c.slot) << c.energy;
  }
  PlayerControl(player, {});
  EXPECT_EQ(jetToneSlot, -1);
}

TEST_F(Ball, FallSpeedIsCappedAboveTen) {
  Player player;
  InitPlayer(player, 1);
  player.drag = 0;
  // 12 is above the cap, so it is damped to 11.76 before gravity is added. The position moves by a
  // tenth of the damped speed, 1.176, without this step's gravity.
  player.vy = 12;
  PlayerMotion(player);
  EXPECT_NEAR(player.vy, 12 * 0.98 + player.gravity, 1e-12);
  EXPECT_NEAR(player.y, 12 * 0.98 / 10, 1e-12);
}

TEST_F(Ball, CameraFollowsTenPixelsAFrameUnlessUpIsHeld) {
  Player player;
  InitPlayer(player, 1);
  player.gravity = 0;
  player.x = 1000;
  player.vx = 0;
  followX = true;
  cameraX = 0;
  keys.up = 3;
  // Ten calls make one frame, each moving the camera one pixel. The 2000 calls further down could
  // carry it 2000 pixels, but it stops once the ball is centred.
  for (int k = 0; k < 10; ++k) PlayerMotion(player);
  EXPECT_EQ(cameraX, 0.0);
  keys.up = 0;
  for (int k = 0; k < 10; ++k) PlayerMotion(player);
  EXPECT_NEAR(cameraX, 10.0, 1e-9);
  EXPECT_EQ(cameraOffsetX, -10);
  for (int k = 0; k < 2000; ++k) PlayerMotion(player);
  EXPECT_NEAR(cameraX, 600.001, 1e-6);  // the ball at the screen centre
  EXPECT_EQ(cameraY, 0.0);              // followY off
}

TEST_F(Ball, HurtIsIgnoredOnceHitPointsAreNegativeAndADeadBallFails) {
  Player player;
  InitPlayer(player, 1);
  HurtPlayer(player, 30);
  EXPECT_EQ(player.hp, 150);
  EXPECT_EQ(player.hurtFrames, 18);
  // 150 - 500 is held at 0 rather than going negative. The next motion step turns 0 into a failed
  // result, while negative hit points mark a ball that takes no more hurt.
  HurtPlayer(player, 500);
  EXPECT_EQ(player.hp, 0);
  PlayerMotion(player);
  EXPECT_EQ(player.result, -1);
  player.hp = -1;
  // Clears the 18 left by the earlier hits, so a hit that was wrongly accepted would show.
  player.hurtFrames = 0;
  HurtPlayer(player, 5);
  EXPECT_EQ(player.hp, -1);
  EXPECT_EQ(player.hurtFrames, 0);
}

}  // namespace
