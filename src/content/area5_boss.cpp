#include <cmath>
#include <numbers>
#include <utility>

#include "content/area5_boss.h"
#include "platform/maths.h"
#include "content/boss_common.h"
#include "shell/camera.h"
#include "shell/sound_bank.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"

Area5BossState area5Boss;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kCycle = 12000;  // twenty seconds
constexpr int kActorArea5Boss = 10041;
constexpr int kBullet = 11;      // speed 2.5, 30 damage
constexpr int kFastBullet = 13;  // speed 3, 60 damage
constexpr int kBomb = 21;        // speed 3, 30 damage

// A stretch of the cycle in which the boss's vx changes by `step` every substep (bounds inclusive).
struct Sweep {
  int first, last;
  double step;
};

constexpr Sweep kSweeps[] = {
    {3600, 3749, 0.02},   {4050, 4199, -0.02},  {6600, 6749, -0.02},
    {7650, 7799, 0.02},   {10800, 10949, 0.02}, {11400, 11549, -0.0198},
};

// The sideways sweep, the same in both timetables; the boss never moves vertically.
void Move(Actor& boss, int c, int ix) {
  for (const Sweep& sweep : kSweeps) {
    if (c >= sweep.first && c <= sweep.last) boss.vx += sweep.step;
  }
  if (c == 4200 || c == 7800) boss.vx = 0;
  // The last sweep leaves a slow drift to the right; it ends back on the middle.
  if (c > 11550 && ix > 150) {
    boss.x = 150;
    boss.vx = 0;
  }
}

void Fire(int ix, int iy, double angle, int kind) { CreateActor(ix, iy, angle, kind); }

void CalmAttacks(int c, int ix, int iy, double aim) {
  switch (c) {
    case 1200: case 1600: Fire(ix, iy, kPi / 2, kBullet); break;
    case 1400:
      Fire(ix, iy, kPi / 3, kBullet);
      Fire(ix, iy, 2 * kPi / 3, kBullet);
      break;
    case 5400: Fire(ix, iy, aim, kBomb); break;
    case 6800: case 7200: case 7600: Fire(ix, iy, -kPi / 2, kActorFallingBomb); break;
    case 9000:
      Fire(ix, iy, aim + kPi / 8, kBullet);
      Fire(ix, iy, aim - kPi / 8, kBullet);
      break;
    default: break;
  }
}

void EnragedAttacks(int c, int ix, int iy, double aim) {
  switch (c) {
    case 1000: case 2000:
      Fire(ix, iy, kPi / 3, kBomb);
      Fire(ix, iy, 2 * kPi / 3, kBomb);
      break;
    case 1200: case 1600: Fire(ix, iy, kPi / 2, kFastBullet); break;
    case 1400: Fire(ix, iy, kPi / 2, kBomb); break;
    case 3900: case 6450: case 6850: case 7300: case 7750: case 8200: case 11100:
      Fire(ix, iy, -kPi / 2, kActorFallingBomb);
      break;
    case 5200: case 5400: case 5600: Fire(ix, iy, aim, kFastBullet); break;
    case 9300:
      Fire(ix, iy, aim + kPi / 8, kBullet);
      Fire(ix, iy, aim, kBullet);
      Fire(ix, iy, aim - kPi / 8, kBullet);
      break;
    default: break;
  }
}

// After the last hit: an explosion every 300 substeps, and after the eighth the goal that covers
// the arena.
void Defeat(Actor& boss) {
  area5Boss.hitPoints -= 1;
  if (-area5Boss.hitPoints % 300 == 0) BossExplosion(boss.x, boss.y);
  if (area5Boss.hitPoints == -2400) CreateActor(150, -50, 0, kActorInvisibleGoal);
}

}  // namespace

void BuildArea5BossStage(int) {
  cameraX += 150;
  cameraY -= 50;
  followX = false;
  followY = false;
  area5Boss = Area5BossState{};
  ResetExplosionOffsets();
  for (const auto& [x, y] : {std::pair{550, -250}, {550, 150}, {-250, -250}, {-250, 150}}) {
    CreateBlock(x, y, kPi / 2, -37);
  }
  CreateBlock(350, -350, 0, -38);
  CreateBlock(-50, -350, 0, -38);
  CreateBlock(150, 250, 0, -59);
  CreateBlock(470, 250, 0, -53);
  CreateBlock(-170, 250, 0, -53);
  area5Boss.boss = CreateActor(150, -200, 0, kActorArea5Boss);
  CreateBlock(300, 150, 0, 1);
  CreateBlock(0, 150, 0, 1);
}

void UpdateArea5Boss(int time, Player& player) {
  Area5BossState& state = area5Boss;
  Actor& boss = *state.boss;
  if (state.hitPoints <= 0) {
    Defeat(boss);
    return;
  }
  // The player's shot always flies straight up and kicks the ball downwards.
  ForgetOldShot(state.shotCooldown, state.trackedShot);
  FirePlayerShot(state.shotCooldown, state.trackedShot, player, -kPi / 2, 0, 1);
  if (ShotTouches(state.trackedShot, boss)) {
    state.hitPoints -= 1;
    boss.flashFrames = 16;
    PlayEffect(kSoundBoom);
    RemoveTrackedShot(state.trackedShot);
  }
  state.shotCooldown += 1;

  const int ix = static_cast<int>(boss.x);
  const int iy = static_cast<int>(boss.y);
  const double aim = Atan2(player.y - iy, player.x - ix);
  const int c = time % kCycle;
  Move(boss, c, ix);
  if (state.enraged) {
    EnragedAttacks(c, ix, iy, aim);
  } else {
    CalmAttacks(c, ix, iy, aim);
    if (state.hitPoints <= 5) state.enraged = true;
  }
}
