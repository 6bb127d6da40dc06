// The player's shot of the boss stages: when it fires, what it fires, its recoil, and how an old
// shot is forgotten.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/boss_common.h"
#include "shell/input_state.h"
#include "stage/actors.h"
#include "stage/player.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The game reads the keys through a global pointer, which is aimed at this fixture's own state and
// put back afterwards. Actors live in a global list, so they are removed too, or they would be
// counted by the next test.
class PlayerShot : public ::testing::Test {
 protected:
  void SetUp() override {
    InitPlayer(player, 1);
    player.x = 120;
    player.y = -40;
    player.vx = 0.5;
    player.vy = -0.25;
    saved = keyState;
    keyState = &keys;
  }
  void TearDown() override {
    keyState = saved;
    RemoveAllActors();
  }
  Player player;
  KeyState keys;
  KeyState* saved = nullptr;
};

// Walks the links from the head, so it counts what is really chained.
int CountActors() {
  int count = 0;
  for (const Actor* a = actors.head; a; a = a->next) ++count;
  return count;
}

// Three things must change together on a shot: the tracked pointer is set, the cooldown returns to
// 0 and one actor appears. A refused shot must leave all three as they were.
TEST_F(PlayerShot, FiresOnlyWhenTheKeyGoesDownAndTheShotIsReady) {
  struct Case {
    int down;
    int cooldown;
    bool fires;
  };
  const Case cases[] = {
      {1, 900, true}, {1, 901, true}, {1, 5000, true},  // ready
      {1, 899, false}, {1, 0, false},                   // too soon after the last shot
      {2, 900, false}, {30, 1000, false},               // held, not newly pressed
      {0, 900, false},                                  // not pressed
  };
  for (const Case& c : cases) {
    keys.down = c.down;
    // A copy, because FirePlayerShot resets the cooldown through its reference while the case's
    // value is still needed for the comparison.
    int cooldown = c.cooldown;
    Actor* tracked = nullptr;
    const bool fired = FirePlayerShot(cooldown, tracked, player, 0, 0, 0);
    EXPECT_EQ(fired, c.fires) << "down " << c.down << ", cooldown " << c.cooldown;
    EXPECT_EQ(tracked != nullptr, c.fires);
    EXPECT_EQ(cooldown, c.fires ? 0 : c.cooldown);
    EXPECT_EQ(CountActors(), c.fires ? 1 : 0);
    RemoveAllActors();
  }
}

TEST_F(PlayerShot, TheShotLeavesTheBallAlongTheAngleAndPushesTheBallBack) {
  keys.down = 1;
  int cooldown = 900;
  Actor* tracked = nullptr;
  const double angle = -kPi / 3;
  // The last two arguments are the recoil added to the ball's speed. At -60 degrees the shot flies
  // at (5, -8.66) and the ball is pushed by (-0.5, 0.866), from (0.5, -0.25) to about (0, 0.616).
  ASSERT_TRUE(FirePlayerShot(cooldown, tracked, player, angle, -std::cos(angle), -std::sin(angle)));
  ASSERT_NE(tracked, nullptr);
  EXPECT_EQ(tracked, actors.tail);
  EXPECT_EQ(tracked->kind, 10040);
  EXPECT_EQ(tracked->x, 120);
  EXPECT_EQ(tracked->y, -40);
  EXPECT_EQ(tracked->angle, angle);
  EXPECT_DOUBLE_EQ(tracked->vx, 10 * std::cos(angle));
  EXPECT_DOUBLE_EQ(tracked->vy, 10 * std::sin(angle));
  EXPECT_EQ(tracked->radius, 16);
  EXPECT_EQ(tracked->lifetime, 5000);
  EXPECT_DOUBLE_EQ(player.vx, 0.5 - std::cos(angle));
  EXPECT_DOUBLE_EQ(player.vy, -0.25 - std::sin(angle));
  // A second press at once does nothing: the cooldown has restarted.
  EXPECT_FALSE(FirePlayerShot(cooldown, tracked, player, angle, -1, 0));
  EXPECT_EQ(CountActors(), 1);
}

// Without any speed there is no direction, so the angle falls back to 0. A positive vy gives a
// positive angle.
TEST_F(PlayerShot, ABallAtRestAimsRight) {
  Player resting;
  InitPlayer(resting, 1);  // starts with a tiny rightward speed
  EXPECT_EQ(MotionAngle(resting), 0);
  resting.vx = 0;
  resting.vy = 0;
  EXPECT_EQ(MotionAngle(resting), 0);
  resting.vx = -1;
  EXPECT_DOUBLE_EQ(MotionAngle(resting), kPi);
  resting.vx = 0;
  resting.vy = 2;
  EXPECT_DOUBLE_EQ(MotionAngle(resting), kPi / 2);
}

TEST_F(PlayerShot, AShotIsForgottenWhenItHasFlown900SubstepsButStaysInTheWorld) {
  Actor* shot = CreateActor(0, 0, 0, 10040);
  // Only the exact count 900 forgets the shot; 901 and 1800 do not. A caller whose counter jumped
  // over 900 would keep tracking it.
  for (const int cooldown : {899, 901, 0, 1800}) {
    Actor* tracked = shot;
    ForgetOldShot(cooldown, tracked);
    EXPECT_EQ(tracked, shot) << cooldown;
  }
  Actor* tracked = shot;
  ForgetOldShot(900, tracked);
  EXPECT_EQ(tracked, nullptr);
  EXPECT_EQ(actors.head, shot);
}

TEST_F(PlayerShot, ATouchIsCentresWithinTheSumOfTheRadii) {
  // The shot's radius is 16, so the limit is 68 + 16 = 84, and exactly 84 still touches. The
  // diagonal case is 60 away on each axis, which a box test would accept.
  Actor* target = CreateActor(100, 100, 0, 10071);  // radius 68
  Actor* shot = CreateActor(100 + 84, 100, 0, 10040);
  EXPECT_TRUE(ShotTouches(shot, *target));
  shot->x = 100 + 84.001;
  EXPECT_FALSE(ShotTouches(shot, *target));
  shot->x = 100 + 60;
  shot->y = 100 - 60;  // 84.85 apart
  EXPECT_FALSE(ShotTouches(shot, *target));
  EXPECT_FALSE(ShotTouches(nullptr, *target));
}

TEST_F(PlayerShot, RemovingTheTrackedShotTakesItOutOfTheWorld) {
  Actor* other = CreateActor(0, 0, 0, 1);
  Actor* tracked = CreateActor(5, 5, 0, 10040);
  // The pointer is cleared through its reference, so that the caller keeps no address of the
  // removed actor. Both ends of the list must then name the one that is left.
  RemoveTrackedShot(tracked);
  EXPECT_EQ(tracked, nullptr);
  EXPECT_EQ(actors.head, other);
  EXPECT_EQ(actors.tail, other);
  RemoveTrackedShot(tracked);  // nothing tracked: nothing happens
  EXPECT_EQ(CountActors(), 1);
}

}  // namespace
