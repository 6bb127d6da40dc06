#include "content/area7_boss.h"
#include "platform/maths.h"

#include <cmath>
#include <numbers>

#include "content/boss_common.h"
#include "content/layout.h"
#include "shell/camera.h"
#include "shell/sound_bank.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"

Area7BossState area7Boss;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBossKind = 10060;
constexpr int kBulletKind = 11;
constexpr int kFastBulletKind = 13;
constexpr int kExplosionEvery = 300;
constexpr int kGoalAfterDefeat = 2400;

// Projectiles leave the point where the boss will be one frame later.
void Fire(double cx, double cy, double angle, int kind) { CreateActor(cx, cy, angle, kind); }

// Both velocity components grow by a fifth; the heading stays.
void SpeedUp(Actor& boss) {
  boss.vx += 0.2 * boss.vx;
  boss.vy += 0.2 * boss.vy;
}

// What the boss fires, by its hit-point band; speeds it up once when it enters a new band.
void Attack(Area7BossState& state, int time, const Player& player, double cx, double cy) {
  Actor& boss = *state.boss;
  const double h = boss.angle;
  if (state.hitPoints >= 8) {
    if (time % 3000 == 0) {
      Fire(cx, cy, h, kActorFallingBomb);
      Fire(cx, cy, h + kPi, kActorFallingBomb);
    }
  } else if (state.hitPoints >= 4) {
    if (state.speedStage == 0) {
      state.speedStage = 1;
      SpeedUp(boss);
    }
    if (time % 2400 == 0) {
      Fire(cx, cy, h, kActorFallingBomb);
      Fire(cx, cy, h + kPi, kBulletKind);
      Fire(cx, cy, h + kPi / 2, kBulletKind);
      Fire(cx, cy, h - kPi / 2, kBulletKind);
    }
  } else if (state.hitPoints >= 1) {
    if (state.speedStage == 1) {
      state.speedStage = 2;
      SpeedUp(boss);
    }
    if (time % 2400 == 0) {
      Fire(cx, cy, Atan2(player.y - cy, player.x - cx), kFastBulletKind);
      Fire(cx, cy, h, kActorFallingBomb);
      Fire(cx, cy, h + kPi, kActorFallingBomb);
    }
  }
}

// A billiard rebound off the screen's edges, tested where the boss will be one frame later; the
// heading follows the new velocity.
void Rebound(Actor& boss, double cx, double cy) {
  if ((cx - cameraX < 0 && boss.vx < 0) || (cx - cameraX > 800 && boss.vx > 0)) {
    boss.vx = -boss.vx;
    boss.angle = Atan2(boss.vy, boss.vx);
  }
  if ((cy - cameraY < 0 && boss.vy < 0) || (cy - cameraY > 600 && boss.vy > 0)) {
    boss.vy = -boss.vy;
    boss.angle = Atan2(boss.vy, boss.vx);
  }
}

// After the last hit: no more rebounds, so the boss flies on out of the screen, exploding every
// half second; four seconds after the hit the whole arena becomes the goal.
void Defeat(Area7BossState& state) {
  const Actor& boss = *state.boss;
  state.hitPoints -= 1;
  if (-state.hitPoints % kExplosionEvery == 0) BossExplosion(boss.x, boss.y);
  if (state.hitPoints == -kGoalAfterDefeat) CreateActor(150, -50, 0, kActorInvisibleGoal);
}

}  // namespace

void BuildArea7BossStage(int) {
  area7Boss = Area7BossState{};
  ResetExplosionOffsets();
  followX = false;
  followY = false;
  Bars(-37, kUpright, {{550, -250}, {550, 150}, {-250, -250}, {-250, 150}});
  Bars(-38, 0, {{350, -330}, {-50, -330}});
  CreateBlock(150, 250, 0, -39);
  CreateBlock(470, 250, 0, -33);
  CreateBlock(-170, 250, 0, -33);
  cameraX += 150;
  cameraY -= 50;
  area7Boss.boss = CreateActor(150, -300, kPi / 4, kBossKind);
  CreateBlock(300, 150, 0, 1);
  CreateBlock(0, 150, 0, 1);
}

void UpdateArea7Boss(int time, Player& player) {
  Area7BossState& state = area7Boss;
  if (!state.boss) return;
  Actor& boss = *state.boss;
  if (state.hitPoints <= 0) {
    Defeat(state);
    return;
  }
  const double cx = boss.x + boss.vx;
  const double cy = boss.y + boss.vy;

  ForgetOldShot(state.shotCooldown, state.trackedShot);
  const double d = MotionAngle(player);
  FirePlayerShot(state.shotCooldown, state.trackedShot, player, d, -Cos(d), -Sin(d));

  if (ShotTouches(state.trackedShot, boss)) {
    state.hitPoints -= 1;
    boss.flashFrames = 16;
    PlayEffect(kSoundBoom);
    RemoveTrackedShot(state.trackedShot);
  }

  Attack(state, time, player, cx, cy);
  Rebound(boss, cx, cy);
  state.shotCooldown += 1;
}
