#include "content/area6_boss.h"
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

Area6BossState area6Boss;

namespace {

// The boss never moves: its hits are measured from its home.
constexpr double kBossX = 150;
constexpr double kBossY = -150;
constexpr int kLaunchAfter = 900;
constexpr int kDefeatLength = 2400;
constexpr int kExplosionEvery = 300;

bool IsMissile(int kind) { return kind == kActorArea6Missile || kind == kActorArea6LastMissile; }

}  // namespace

double Area6MissileHeading() { return area6Boss.missileHeading; }

void Area6BossActorRemoved(const Actor& actor) {
  if (!IsMissile(actor.kind)) return;
  area6Boss.missile = nullptr;
  area6Boss.launchCounter = 0;
}

void BuildArea6BossStage(int /*characterType*/) {
  area6Boss = Area6BossState{};
  ResetExplosionOffsets();
  followX = false;
  followY = false;
  cameraX += 150;
  cameraY -= 50;
  Bars(-37, kUpright, {{550, -250}, {550, 150}, {-250, -250}, {-250, 150}});
  Bars(-38, 0, {{350, -350}, {-50, -350}});
  CreateBlock(150, 250, 0, -39);
  Bars(-33, 0, {{470, 250}, {-170, 250}});
  // The launchers, harmless pegs above the barrier on either side of the boss.
  Bars(-21, 0, {{-50, -200}, {350, -200}});
  area6Boss.boss = CreateActor(kBossX, kBossY, 0, kActorArea6Boss);
  // The barrier leaves a gap of 100 at the boss, which the boss fills.
  Bars(-18, 0, {{-100, -150}, {400, -150}});
  Bars(1, 0, {{300, 150}, {0, 150}});
}

void UpdateArea6Boss(Player& player) {
  Area6BossState& fight = area6Boss;
  Actor& boss = *fight.boss;
  if (fight.hitPoints <= 0) {
    fight.hitPoints -= 1;
    if (-fight.hitPoints % kExplosionEvery == 0) BossExplosion(boss.x, boss.y);
    if (fight.hitPoints == -kDefeatLength) CreateActor(150, -50, 0, kActorInvisibleGoal);
    return;
  }
  if (Actor* missile = fight.missile) {
    fight.missileHeading = Atan2(player.y - missile->y, player.x - missile->x);
    if (Hypot(missile->x - kBossX, missile->y - kBossY) <= missile->radius + boss.radius) {
      boss.flashFrames = 16;
      fight.hitPoints -= 1;
      PlayEffect(kSoundBoom);
      RemoveActor(missile);  // the removal clears `missile` and `launchCounter`
      fight.launchCounter = 0;
    }
    return;
  }
  fight.launchCounter += 1;
  if (fight.launchCounter == kLaunchAfter) {
    // The launcher on the player's side; the third missile is the large one.
    const double x = player.x < kBossX ? -50 : 350;
    const int kind = fight.hitPoints == 1 ? kActorArea6LastMissile : kActorArea6Missile;
    fight.missile = CreateActor(x, -200, std::numbers::pi / 2, kind);
  }
}
