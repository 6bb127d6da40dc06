#include <cmath>

#include "content/area3.h"
#include "content/area3_boss.h"
#include "content/layout.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"

Area3BossState area3Boss;

namespace {

constexpr int kActorWaterBomb = 10021;
constexpr int kActorArea3Boss = 10022;

constexpr double kSwimLine = 80;       // the water line
constexpr double kRunY = 190;          // the boss runs 110 below the water line
constexpr double kLeapY = 170;         // above this it has left the water; below it, it lands
constexpr double kOvershoot = 600;     // how far it runs past the player before turning
constexpr double kTopSpeed = 10;
constexpr double kSpeedStep = 0.01;    // per substep
constexpr double kLeapRange = 430;     // a leap starts only this near the player
constexpr double kLeapGravity = 0.025;
constexpr double kSmallKick = 0.5;
constexpr double kBigKick = 9;

enum AttackStep { kRunning = 0, kRisingSmall = 1, kSmallLeap = 2, kRisingBig = 3, kBigLeap = 4 };

// Thrown up and to the right from behind the boss as it lands from the small leap, 0.2 apart.
constexpr double kWaterBombAngles[] = {-0.8853981633974483, -1.0853981633974483, -1.2853981633974483};

// Back in the water after a leap; the small leap ends by throwing three water bombs.
void Land(Actor& boss) {
  area3Boss.turnCount += 1;
  boss.y = kLeapY;
  area3Boss.airborne = false;
  if (area3Boss.attackStep == kSmallLeap) {
    for (const double angle : kWaterBombAngles) CreateActor(boss.x - 150, 160, angle, kActorWaterBomb);
  }
  area3Boss.attackStep = kRunning;
}

// Speeds up in its own direction while near the player; once it has overshot by more than 600,
// it brakes and turns back.
void Chase(Actor& boss, double d) {
  const double h = boss.vx > 0 ? 1 : -1;
  if (d > kOvershoot) {
    if (boss.vx > -kTopSpeed) boss.vx -= kSpeedStep;
  } else if (d < -kOvershoot) {
    if (boss.vx < kTopSpeed) boss.vx += kSpeedStep;
  } else if (std::fabs(boss.vx) < kTopSpeed) {
    boss.vx += kSpeedStep * h;
  }
}

void Run(Actor& boss, double d) {
  boss.vy -= boss.vy * 0.05 / 10;
  if (boss.y > kRunY) boss.y = kRunY;
  Chase(boss, d);
  if (area3Boss.attackStep == kRunning && std::fabs(d) < kLeapRange) {
    if (area3Boss.turnCount == 3) {
      area3Boss.attackStep = kRisingSmall;
    } else if (area3Boss.turnCount == 8) {
      area3Boss.attackStep = kRisingBig;
      area3Boss.turnCount = 0;
    }
  }
  const int step = area3Boss.attackStep;
  if (step == kRisingSmall || step == kRisingBig) boss.vy -= 0.01 * step;
  // It slows down while it rises, the more so before the big leap.
  if ((step == kRisingSmall && std::fabs(boss.vx) > 6.666666666666667) ||
      (step == kRisingBig && std::fabs(boss.vx) > 7.5)) {
    boss.vx -= boss.vx * 0.04 / 10;
  }
  if (boss.y < kLeapY) {
    area3Boss.attackStep += 1;
    if (area3Boss.attackStep == kSmallLeap) boss.vy -= kSmallKick;
    if (area3Boss.attackStep == kBigLeap) boss.vy -= kBigKick;
    area3Boss.airborne = true;
  }
}

}  // namespace

void BuildArea3BossStage(int) {
  followX = true;
  followY = false;
  Walls({-400, 3360}, {-200, 0, 200});
  for (int k = 0; k < 9; ++k) {
    const double x = -200.0 + kFrameSpacing * k;
    CreateBlock(x, -280, 0, -39);
    CreateBlock(x, 280, 0, -39);
  }
  for (int k = 0; k < 8; ++k) CreateActor(-500 + 640.0 * k, 400, 0, kActorWater);
  StartPlate(0.15);
  BarRow(1, 210, 150, 13, 250);
  BarRow(1, 575, 0, 5, 500);
  Bars(-11, kUpright, {{835, -170}, {1335, -170}});
  Bars(-7, kUpright, {{1835, 25}, {1835, -210}});
  Actors(-101, {{1100, 40}, {1100, 104}});
  for (const double x : {2500.0, 2660.0}) {
    for (int k = 0; k < 10; ++k) CreateActor(x, -236 + 64.0 * k, 0, kActorBreakableCrate);
  }
  Actor* boss = CreateActor(400, kRunY, 0, kActorArea3Boss);
  boss->vx = -2;
  Goal(kArea3ShoreX, 50);
  area3Boss = Area3BossState{};
  area3Boss.boss = boss;
}

void UpdateArea3Boss(Player& player) {
  SwimKick(player, kSwimLine);
  if (!area3Boss.boss) return;
  Actor& boss = *area3Boss.boss;
  const double d = boss.x - player.x;
  const bool left = boss.vx <= 0;
  if (left != area3Boss.headingLeft) area3Boss.turnCount += 1;
  area3Boss.headingLeft = left;
  if (area3Boss.airborne) {
    boss.vy += kLeapGravity;
    if (boss.y > kLeapY) Land(boss);
    return;
  }
  Run(boss, d);
}
