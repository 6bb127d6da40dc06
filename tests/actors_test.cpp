// Actor kinds, their lifetimes and what touching them does.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "shell/camera.h"
#include "shell/effects.h"
#include "shell/story_progress.h"
#include "stage/actor_contact.h"
#include "stage/actors.h"
#include "stage/player.h"

namespace {

constexpr double kPi = std::numbers::pi;

class Actors : public ::testing::Test {
 protected:
  void SetUp() override {
    InitPlayer(player, 1);
    player.vx = 0;
    storyProgress = StoryProgress{};
    cameraX = cameraY = 0;
    followX = followY = false;
  }
  void TearDown() override {
    RemoveAllActors();
    RemoveAllEffects();
  }
  Player player;
};

int ActorCount() {
  int count = 0;
  for (Actor* a = actors.head; a; a = a->next) ++count;
  return count;
}

TEST_F(Actors, KindsSetSizeSpeedDamageAndLifetime) {
  struct Case {
    int kind;
    double radius, speed, push;
    int damage, lifetime;
    bool falls, animated;
  } cases[] = {
      {1, 10, 0, 5.1, 0, -1, false, false},      {11, 12, 2.5, 5, 30, 9000, false, false},
      {13, 12, 3, 5, 60, 9000, false, false},     {19, 14, 1.5, 5, 175, -1, false, false},
      {22, 13, 5, 5, 30, 9000, false, true},      {32, 13, 5, 5, 45, 9000, true, true},
      {51, 20, 0, 0.9, 5, 8000, false, false},    {-1, 320, 0, 0.1, 0, -1, false, true},
      {-2, 32, 0, 0.1, 0, -1, false, true},       {-100, 64, 0, 0.9, 0, -1, false, false},
      {-104, 32, 0, 0.9, 0, -1, false, false},    {1001, 1400, 0, 0.1, 0, -1, false, false},
      {10001, 100, 0, 0.1, 1, 5000, true, false}, {10003, -1, 0, 0.1, 0, -1, false, false},
      {12345, 0, 0, 0.1, 0, -1, false, false},  // not a kind: the creation defaults
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const Actor* a = CreateActor(0, 0, kPi / 2, c.kind);
    EXPECT_EQ(a->radius, c.radius);
    EXPECT_NEAR(a->vy, c.speed, 1e-12);
    EXPECT_NEAR(a->vx, 0, 1e-12);
    EXPECT_EQ(a->push, c.push);
    EXPECT_EQ(a->damage, c.damage);
    EXPECT_EQ(a->lifetime, c.lifetime);
    EXPECT_EQ(a->falls, c.falls);
    EXPECT_EQ(a->animated, c.animated);
  }
}

TEST_F(Actors, BulletMovesAndExpires) {
  Actor* bullet = CreateActor(0, 0, kPi / 2, 11);
  for (int k = 0; k < 8999; ++k) {
    UpdateActors();
    MoveActors();
  }
  ASSERT_EQ(ActorCount(), 1);
  EXPECT_NEAR(bullet->y, 8999 * 0.25, 1e-6);
  UpdateActors();
  EXPECT_EQ(ActorCount(), 0);
}

TEST_F(Actors, FallingBombGainsSpeed) {
  Actor* bomb = CreateActor(0, 0, kPi / 2, 31);
  EXPECT_NEAR(bomb->vy, 1.0, 1e-12);
  UpdateActors();
  EXPECT_NEAR(bomb->vy, 1.003, 1e-12);
}

TEST_F(Actors, FlashDrawsRedOnMultiplesOfFive) {
  Actor* fish = CreateActor(400, 300, 0, 51);
  fish->flashFrames = 11;
  int red = 0;
  for (int frame = 0; frame < 12; ++frame) {
    DrawActor(*fish);
    if (fish->flashFrames > 0 && fish->flashFrames % 5 == 0) ++red;
  }
  EXPECT_EQ(red, 2);  // at 10 and 5
  EXPECT_EQ(fish->flashFrames, 0);
}

TEST_F(Actors, ContactRulesByKind) {
  struct Case {
    int kind;
    double actorX;       // the player is at the origin
    int result;
    int hp;
    int score;
    bool pushedLeft;     // the touch moves the player away from an actor on its right
  } cases[] = {
      {1, 20, -1, 180, 50, false},      // a sweet: eaten for points
      {11, 20, -1, 150, 0, false},      // a bullet pushes along its heading (down here)
      {21, 20, -1, 150, 0, true},       // a bomb pushes away
      {22, 20, 1, 180, 0, false},       // passes through
      {51, 30, 1, 175, 0, true},        // a fish is bounced off
      {10001, 100, 1, 179, 0, true},    // a rock
      {1000, 60, 1, 180, 0, false},     // a goal (checked below)
      {31, 40, 0, 180, 0, false},       // out of reach: radius 16 + 13 < 40
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    InitPlayer(player, 1);
    player.vx = 0;
    storyProgress.score = 0;
    Actor* a = CreateActor(c.actorX, 0, kPi / 2, c.kind);
    EXPECT_EQ(UpdateActorContact(*a, player), c.result);
    EXPECT_EQ(player.hp, c.hp);
    EXPECT_EQ(storyProgress.score, c.score);
    EXPECT_EQ(player.vx < -0.1, c.pushedLeft);
    EXPECT_EQ(player.result, c.kind == 1000 ? 1 : 0);
    RemoveAllActors();
  }
}

TEST_F(Actors, ABulletPushesButDoesNoHarmOnceHitPointsAreNegative) {
  player.hp = -1;
  Actor* bullet = CreateActor(0, 10, 0, 11);
  EXPECT_EQ(UpdateActorContact(*bullet, player), -1);
  EXPECT_EQ(player.hp, -1);
  EXPECT_NEAR(player.vx, 5.0, 1e-12);
}

TEST_F(Actors, ZonesUseTheSquareAndIgnoreTheBallsSize) {
  Actor* water = CreateActor(320, 0, 0, -1);  // the player sits exactly on its left edge
  EXPECT_EQ(UpdateActorContact(*water, player), 0);
  water->x = 319.9;
  player.vy = 1;
  EXPECT_EQ(UpdateActorContact(*water, player), 1);
  EXPECT_NEAR(player.vy, 1 - 0.0012 - 0.003, 1e-12);  // drag and buoyancy
  Actor* wind = CreateActor(0, 31, 0, -2);
  const double vy = player.vy;
  EXPECT_EQ(UpdateActorContact(*wind, player), 1);
  EXPECT_NEAR(player.vy, vy - 0.005, 1e-12);
}

TEST_F(Actors, TheInvisibleGoalCoversTheArena) {
  player.x = 900;
  player.y = -1000;
  Actor* goal = CreateActor(0, 0, 0, 1001);
  UpdateActorContact(*goal, player);
  EXPECT_EQ(player.result, 1);
}

TEST_F(Actors, CratesAreSolidAndTheBreakableOneBreaks) {
  Actor* crate = CreateActor(0, 40, 0, -101);  // the ball rests on the top side (y 8)
  player.y = -8;
  player.vy = 1;
  EXPECT_EQ(UpdateActorContact(*crate, player), 1);
  EXPECT_LT(player.vy, 0.0);  // pushed up
  RemoveAllActors();

  InitPlayer(player, 1);
  player.y = -8;
  player.vy = 1;
  Actor* breakable = CreateActor(0, 40, 0, -100);
  EXPECT_EQ(UpdateActorContact(*breakable, player), -1);
  ASSERT_NE(effects.head, nullptr);
  EXPECT_EQ(effects.head->kind, kEffectBlockBreak);

  // A crate is a 64 pixel box whatever its radius: a small crate is as big as a large one.
  InitPlayer(player, 1);
  player.x = -45;
  player.y = 40;
  Actor* small = CreateActor(0, 40, 0, -103);
  EXPECT_EQ(UpdateActorContact(*small, player), 0);  // outside the half side 32 square...
  EXPECT_EQ(CollideWithCrate(player, *small), 1);
  EXPECT_LT(player.vx, -3.0);  // ...yet its 64 pixel box pushes the ball off its left side
}

}  // namespace
