/*
 * Boss stages share this arena, explosion and player-shot code. The caller owns shotCooldown and
 * trackedShot and passes them in, so the shot functions hold no state between calls. In a substep
 * a boss calls ForgetOldShot, FirePlayerShot and then ShotTouches, removes a shot that hit, and
 * advances shotCooldown itself. The explosion seed is the one variable kept here.
 */
#include "content/boss_common.h"
#include "platform/maths.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

#include "shell/camera.h"
#include "shell/effects.h"
#include "shell/input_state.h"
#include "shell/sound_bank.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"

namespace {

constexpr int kActorPlayerShot = 10040;
std::uint32_t explosionSeed = 1;

}  // namespace

void BuildWalledArena() {
  cameraX += 150;
  cameraY -= 50;
  followX = false;
  followY = false;
  for (const double x : {550.0, -250.0}) {
    for (const double y : {-250.0, 150.0}) CreateBlock(x, y, std::numbers::pi / 2, -37);
  }
  CreateBlock(350, -350, 0, -38);
  CreateBlock(-50, -350, 0, -38);
  CreateBlock(150, 250, 0, -39);
  CreateBlock(470, 250, 0, -33);
  CreateBlock(-170, 250, 0, -33);
}

void ResetExplosionOffsets() { explosionSeed = 1; }

int ExplosionOffset() {
  // A linear congruential sequence; the high bits vary best.
  explosionSeed = explosionSeed * 1103515245u + 12345u;
  // Unsigned arithmetic wraps, so the seed may overflow freely. From seed 1 the next seed is
  // 1103527590, whose upper half is 16838; 16838 % 120 is 38, which gives the offset -22.
  return static_cast<int>((explosionSeed >> 16) % 120) - 60;
}

void BossExplosion(double x, double y) {
  // Separate statements fix the draw order, which C++ leaves open for function arguments.
  const int oy = ExplosionOffset();
  const int ox = ExplosionOffset();
  PlayEffect(kSoundSmallExplosion);
  CreateEffect(kEffectHalfExplosion, static_cast<int>(x) + ox, static_cast<int>(y) + oy, true, 0);
}

void BossExplosionXY(double x, double y) {
  const int ox = ExplosionOffset();
  const int oy = ExplosionOffset();
  PlayEffect(kSoundSmallExplosion);
  CreateEffect(kEffectHalfExplosion, static_cast<int>(x) + ox, static_cast<int>(y) + oy, true, 0);
}

void ForgetOldShot(int shotCooldown, Actor*& trackedShot) {
  // The test is for equality, so a caller must come here at the very substep the count reaches
  // 900, before FirePlayerShot can set it back to 0.
  if (shotCooldown == kShotReadyAfter) trackedShot = nullptr;
}

bool FirePlayerShot(int& shotCooldown, Actor*& trackedShot, Player& player, double angle, double recoilX,
                    double recoilY) {
  if (shotCooldown < kShotReadyAfter || !keyState || keyState->down != 1) return false;
  trackedShot = CreateActor(player.x, player.y, angle, kActorPlayerShot);
  player.vx += recoilX;
  player.vy += recoilY;
  shotCooldown = 0;
  PlayEffect(kSoundWhoosh);
  return true;
}

double MotionAngle(const Player& player) { return Atan2(player.vy, player.vx); }

bool ShotTouches(const Actor* trackedShot, const Actor& target) {
  if (!trackedShot) return false;
  return Hypot(trackedShot->x - target.x, trackedShot->y - target.y) <= trackedShot->radius + target.radius;
}

void RemoveTrackedShot(Actor*& trackedShot) {
  if (!trackedShot) return;
  RemoveActor(trackedShot);
  trackedShot = nullptr;
}
