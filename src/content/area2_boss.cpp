#include <cmath>
#include <numbers>

#include "content/area2_boss.h"
#include "platform/maths.h"
#include "content/boss_common.h"
#include "content/layout.h"
#include "shell/sound_bank.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"

Area2BossState area2Boss;

namespace {

constexpr double kPi = std::numbers::pi;

constexpr double kBossX = 150, kBossY = -100;
constexpr double kBossRadius = 50;
constexpr int kHitPoints = 6;
constexpr int kHitCooldown = 300;
constexpr int kCycle = 12000;          // every timetable repeats after 20 seconds
constexpr int kExplosionEvery = 300;
constexpr int kBurnOutLength = 2400;   // the stage clears four seconds after the defeat

constexpr int kActorArea2Boss = 10011;
constexpr int kBomb = 21;
constexpr int kBullet = 11;
constexpr int kLob = 31;

constexpr double kPortY = -300;
constexpr double kPortX[] = {-50, 150, 350};  // L, M, R

// The direction a shot leaves its port in.
enum class Heading { Fixed, AimL, AimM, AimR, HalfL, HalfR, MirrorAimM };

struct TimedShot {
  int c;
  int kind;
  Area2Port port;
  Heading heading;
  double angle = 0;  // for Heading::Fixed
};

using enum Area2Port;

constexpr TimedShot kPhaseOne[] = {
    {1200, kBomb, R, Heading::Fixed, kPi / 2},
    {1200, kBomb, L, Heading::Fixed, kPi / 2},
    {1200, kBomb, M, Heading::Fixed, kPi / 2},
    {4200, kBullet, L, Heading::AimL},
    {4800, kBullet, M, Heading::AimR},  // parallel to the line from R to the player
    {7200, kBomb, R, Heading::Fixed, 3 * kPi / 4},
    {7800, kBomb, L, Heading::Fixed, kPi / 4},
    {10200, kBullet, M, Heading::Fixed, 5 * kPi / 8},
    {10200, kBullet, M, Heading::Fixed, 3 * kPi / 8},
};

constexpr TimedShot kPhaseTwo[] = {
    {1200, kBomb, R, Heading::HalfR},
    {1200, kBomb, L, Heading::HalfL},
    {1200, kBomb, M, Heading::Fixed, kPi / 2},
    {4200, kBullet, L, Heading::AimL},
    {4500, kBullet, R, Heading::AimR},
    {4800, kBullet, M, Heading::AimM},
    {7200, kBomb, R, Heading::Fixed, 3 * kPi / 4},
    {7200, kBomb, L, Heading::Fixed, kPi / 4},
    {7200, kLob, M, Heading::Fixed, -kPi / 2},
    {9600, kLob, M, Heading::Fixed, -kPi / 2},
    {10200, kBullet, M, Heading::Fixed, 3 * kPi / 5},
    {10200, kBullet, M, Heading::Fixed, 2 * kPi / 5},
};

constexpr TimedShot kPhaseThree[] = {
    {1200, kBomb, R, Heading::HalfR},
    {1200, kBomb, L, Heading::HalfL},
    {1200, kBomb, M, Heading::Fixed, kPi / 2},
    {1800, kBullet, M, Heading::AimM},
    {1800, kBullet, M, Heading::MirrorAimM},
    {4200, kBullet, L, Heading::AimL},
    {4200, kBullet, R, Heading::Fixed, kPi / 2},
    {4500, kBullet, R, Heading::AimR},
    {4500, kBullet, L, Heading::Fixed, kPi / 2},
    {4800, kBullet, M, Heading::Fixed, kPi / 2},
    {7200, kBullet, R, Heading::AimR},
    {7300, kBullet, M, Heading::AimM},
    {7400, kBullet, L, Heading::AimL},
    {7500, kBullet, L, Heading::AimL},
    {7600, kBullet, M, Heading::AimM},
    {7700, kBullet, R, Heading::AimR},
    {9600, kLob, L, Heading::Fixed, -kPi / 2},
    {10000, kLob, R, Heading::Fixed, -kPi / 2},
    {10200, kBullet, M, Heading::Fixed, 5 * kPi / 8},
    {10200, kBullet, M, Heading::Fixed, 3 * kPi / 8},
};

double PortX(Area2Port port) { return kPortX[static_cast<int>(port)]; }

double HeadingAngle(const TimedShot& shot, const Player& player) {
  switch (shot.heading) {
    case Heading::Fixed: return shot.angle;
    case Heading::AimL: return Area2Aim(L, player);
    case Heading::AimM: return Area2Aim(M, player);
    case Heading::AimR: return Area2Aim(R, player);
    case Heading::HalfL: return (Area2Aim(L, player) + kPi / 2) / 2;
    case Heading::HalfR: return (Area2Aim(R, player) + kPi / 2) / 2;
    case Heading::MirrorAimM: return kPi - Area2Aim(M, player);
  }
  return shot.angle;
}

// Fires the shots of a timetable that fall on c, in the table's order.
template <int N>
void FireTimetable(const TimedShot (&table)[N], int c, const Player& player) {
  for (const TimedShot& shot : table) {
    if (shot.c == c) CreateActor(PortX(shot.port), kPortY, HeadingAngle(shot, player), shot.kind);
  }
}

// Explosions every 300 substeps of the burn-out and, four seconds after the defeat, the goal. The
// clock normally falls by one a substep; a ram during the burn-out takes one more, so a mark counts
// when the clock passes it, not only when it lands on it (else the goal could be skipped).
void BurnOut(int clockBefore) {
  Actor& boss = *area2Boss.boss;
  boss.vx = 0;
  boss.vy = 0;
  area2Boss.hitPoints -= 1;
  const int burntBefore = clockBefore > 0 ? 0 : -clockBefore;
  const int burnt = -area2Boss.hitPoints;
  if (burnt / kExplosionEvery > burntBefore / kExplosionEvery) BossExplosionXY(boss.x, boss.y);
  if (burntBefore < kBurnOutLength && burnt >= kBurnOutLength) CreateActor(kBossX, -50, 0, kActorInvisibleGoal);
}

}  // namespace

double Area2Aim(Area2Port port, const Player& player) {
  return Atan2(player.y - kPortY, player.x - PortX(port));
}

void BuildArea2BossStage(int) {
  BuildWalledArena();
  ResetExplosionOffsets();
  for (const double x : kPortX) CreateBlock(x, kPortY, 0, -21);
  CreateBlock(-100, -100, 0, -18);
  CreateBlock(400, -100, 0, -18);
  for (const double x : {300.0, 0.0}) CreateBlock(x, 150, 0, 1)->bounce += 0.05;
  area2Boss.boss = CreateActor(kBossX, kBossY, 0, kActorArea2Boss);
  area2Boss.hitPoints = kHitPoints;
  area2Boss.hitCooldown = 0;
  area2Boss.phaseOneTime = 0;
}

void UpdateArea2Boss(int time, Player& player) {
  Area2BossState& state = area2Boss;
  const int clockBefore = state.hitPoints;
  // Ramming: every bounce off the boss costs it a hit point, then half a second of protection.
  if (Hypot(player.x - kBossX, player.y - kBossY) <= player.radius + kBossRadius && state.hitCooldown < 0) {
    state.hitPoints -= 1;
    PlayEffect(kSoundBoom);
    state.hitCooldown = kHitCooldown;
    state.boss->flashFrames = 16;
  }
  state.hitCooldown -= 1;
  if (state.hitPoints <= 0) {
    BurnOut(clockBefore);
  } else if (state.hitPoints > 3) {
    state.phaseOneTime += 1;
    FireTimetable(kPhaseOne, time % kCycle, player);
  } else if (state.hitPoints > 1) {
    // Phase two starts its timetable over when it begins.
    FireTimetable(kPhaseTwo, (time - state.phaseOneTime) % kCycle, player);
  } else {
    // Phase three follows the stage clock's place in the cycle.
    FireTimetable(kPhaseThree, time % kCycle, player);
  }
}
