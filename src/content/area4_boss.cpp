#include <cmath>
#include <initializer_list>
#include <numbers>

#include "content/area4_boss.h"
#include "platform/maths.h"
#include "content/boss_common.h"
#include "shell/effects.h"
#include "shell/sound_bank.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/geometry.h"
#include "stage/player.h"

Area4BossState area4Boss;

namespace {

constexpr double kPi = std::numbers::pi;

// Where the boss fires from: its own centre and the two ports under the shelves.
constexpr Vec2 kBossCentre{150, -225};
constexpr Vec2 kLeftPort{-180, -200};
constexpr Vec2 kRightPort{480, -200};
constexpr double kBossRadius = 100;

constexpr int kBullet = 11;
constexpr int kBomb = 21;
constexpr int kLob = 31;
constexpr int kBossKind = 10031;
constexpr int kDeflectable = 10032;
constexpr int kRebounded = 10033;

constexpr int kCycle = 10800;         // 18 seconds of the stage clock
constexpr int kGoalAfterDefeat = 2400;  // four seconds of burn-out
constexpr int kExplosionEvery = 300;

void Fire(Vec2 from, double angle, int kind) { CreateActor(from.x, from.y, angle, kind); }

// A lob is always launched straight up: it rises, turns and falls back.
void Lob(double x) { CreateActor(x, -300, -kPi / 2, kLob); }

// A new deflectable shot: the rebound still flying can no longer hurt the boss, and an earlier shot
// that missed the paddle flies on untracked.
void FireDeflectable(Vec2 from, double angle) {
  area4Boss.reflectedShot = nullptr;
  area4Boss.trackedShot = CreateActor(from.x, from.y, angle, kDeflectable);
}

// The angle from a point of the boss to the player; worked out only on the substeps that fire.
double AimFrom(Vec2 from, const Player& player) { return Atan2(player.y - from.y, player.x - from.x); }

void RunTimetable(int time, const Player& player) {
  const int c = time % kCycle;
  const bool phaseTwo = area4Boss.hitPoints < 3;
  switch (c) {
    case 1200:
    case 9300:
      Fire(kBossCentre, AimFrom(kBossCentre, player), kBullet);
      break;
    case 2400:
      FireDeflectable(kBossCentre, AimFrom(kBossCentre, player));
      break;
    case 4200:
      Fire(kRightPort, 3 * kPi / 4, kBomb);
      Fire(kLeftPort, kPi / 4, kBomb);
      break;
    case 4800:
      if (phaseTwo) Fire(kBossCentre, kPi / 2, kBullet);
      break;
    case 6000:
      FireDeflectable(kRightPort, AimFrom(kRightPort, player));
      break;
    case 6600:
      if (phaseTwo) {
        for (const double x : {-190.0, -20.0, 150.0, 320.0, 490.0}) Lob(x);
      } else {
        for (const double x : {-100.0, 150.0, 400.0}) Lob(x);
      }
      break;
    case 9600:
      FireDeflectable(kLeftPort, AimFrom(kLeftPort, player));
      break;
    default:
      break;
  }
}

// A deflectable shot that touches the paddle turns into a rebound, mirrored about the paddle's
// normal at the point of contact (square to the bar, or from the nearer end).
void Deflect() {
  Actor* shot = area4Boss.trackedShot;
  const Block& paddle = *area4Boss.paddle;
  const Vec2 centre{shot->x, shot->y};
  if (!CapsuleHit({paddle.endA[0], paddle.endA[1]}, {paddle.endB[0], paddle.endB[1]}, centre,
                  paddle.thickness + shot->radius)) {
    return;
  }
  const int contact = BlockContact(paddle, centre, shot->radius);
  const double n = ContactNormal(contact, centre, paddle);
  area4Boss.reflectedShot = CreateActor(shot->x, shot->y, 2 * n - shot->angle + kPi, kRebounded);
  RemoveActor(shot);
  area4Boss.trackedShot = nullptr;
}

void HitBossWithRebound() {
  Actor* rebound = area4Boss.reflectedShot;
  if (Hypot(rebound->x - kBossCentre.x, rebound->y - kBossCentre.y) > rebound->radius + kBossRadius) return;
  area4Boss.hitPoints -= 1;
  area4Boss.boss->flashFrames = 16;
  PlayEffect(kSoundBoom);
  RemoveActor(rebound);
  area4Boss.reflectedShot = nullptr;
}

// After the defeat hitPoints counts the substeps below 0: an explosion every 300 of them, and the
// goal that ends the stage after 2400.
void BurnOut() {
  Actor& boss = *area4Boss.boss;
  boss.vx = 0;
  boss.vy = 0;
  area4Boss.hitPoints -= 1;
  if (-area4Boss.hitPoints % kExplosionEvery != 0) return;
  const int ox = ExplosionOffset();
  const int oy = ExplosionOffset();
  CreateEffect(kEffectHalfExplosion, static_cast<int>(boss.x) + ox, static_cast<int>(boss.y) + oy, true, 0);
  PlayEffect(kSoundSmallExplosion);
  if (area4Boss.hitPoints == -kGoalAfterDefeat) CreateActor(150, -50, 0, kActorInvisibleGoal);
}

}  // namespace

void BuildArea4BossStage(int) {
  BuildWalledArena();
  ResetExplosionOffsets();
  CreateBlock(150, -350, 0, -21);
  CreateBlock(kLeftPort.x, kLeftPort.y, 0, -21);
  CreateBlock(kRightPort.x, kRightPort.y, 0, -21);
  CreateBlock(-120, -220, 0, -18);
  CreateBlock(420, -220, 0, -18);
  Actor* boss = CreateActor(kBossCentre.x, kBossCentre.y, 0, kBossKind);
  CreateBlock(300, 90, 0, 1);
  CreateBlock(0, 90, 0, 1);
  Block* paddle = CreateBlock(150, 200, 0, 9);
  paddle->bounce -= 0.25;
  area4Boss = {boss, paddle, 5, nullptr, nullptr};
}

void UpdateArea4Boss(int time, Player& player) {
  if (area4Boss.hitPoints <= 0) {
    BurnOut();
    return;
  }
  RunTimetable(time, player);
  if (area4Boss.trackedShot) Deflect();
  if (area4Boss.reflectedShot) HitBossWithRebound();
}

void Area4BossShotTouched(const Actor& shot) {
  if (shot.kind == kDeflectable) area4Boss.trackedShot = nullptr;
  if (shot.kind == kRebounded) area4Boss.reflectedShot = nullptr;
}
