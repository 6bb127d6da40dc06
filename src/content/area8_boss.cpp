#include "content/area8_boss.h"
#include "platform/maths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/boss_common.h"
#include "content/layout.h"
#include "shell/camera.h"
#include "shell/sound_bank.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"

FinalBossState finalBoss;

namespace {

constexpr double kPi = std::numbers::pi;

constexpr int kFirstBody = 10070;
constexpr int kSecondBody = 10071;
constexpr int kChargeWave = 10080;
constexpr int kAimedShot = 21;

constexpr int kContactGuard = 1200;   // substeps after a touch in which touches do not count
constexpr int kBodyChangeDelay = 1200;
constexpr int kStillBeforeBouncing = 600;
constexpr int kExplosionSpacing = 250;
constexpr int kGoalAfterDefeat = 3000;

// The hit points that start each phase.
constexpr int kGuardedFrom = 10;
constexpr int kHomingFrom = 6;

// The bouncing phase's twenty-second attack cycle, in substeps from its start.
constexpr int kCycle = 12000;
constexpr double kCentreX = 150, kCentreY = -150;  // the point the boss heads for at the start of a cycle

void Stop(Actor& boss) {
  boss.vx = 0;
  boss.vy = 0;
}

void Hurt(Actor& boss) {
  boss.flashFrames = 16;
  PlayEffect(kSoundBoom);
}

// Defeated: the boss stands still and explodes every 250 substeps; the twelfth explosion comes with
// an invisible goal that covers the arena.
void Defeated(FinalBossState& s, double bx, double by) {
  s.hitPoints -= 1;
  Stop(*s.boss);
  if (-s.hitPoints % kExplosionSpacing == 0) BossExplosion(bx, by);
  if (s.hitPoints == -kGoalAfterDefeat) CreateActor(150, -50, 0, kActorInvisibleGoal);
}

// Guarded: hovers behind the barrier, charges down every eight seconds, rests at the bottom of the
// screen and rises home; touching it hurts it, at most once in 1200 substeps.
void Guarded(FinalBossState& s, int time, const Player& player, double bx, double by, double aim) {
  Actor& boss = *s.boss;
  if (Hypot(bx - player.x, by - player.y) <= boss.radius + 1 + player.radius && s.timer < 0) {
    Hurt(boss);
    s.hitPoints -= 1;
    s.timer = kContactGuard;
  }
  if (time % 4800 == 1200) {
    const double t = std::clamp(aim, kPi / 4, 3 * kPi / 4);  // always downwards
    const SineCosine charge = SinCos(t);
    boss.vx = 3 * charge.cosine;
    boss.vy = 3 * charge.sine;
    CreateActor(bx + 10 * charge.cosine, by + 10 * charge.sine, t, kChargeWave);
  }
  if (by - cameraY > 580) {
    if (boss.vy > 0) {
      Stop(boss);
      s.mark = 600;
    }
    s.mark -= 1;
    if (s.mark <= 0) boss.vy = -6;
  }
  // The rise slows a little and ends at the home height; a charge (moving down) is left alone.
  if (boss.vy <= -0.05) {
    boss.vy += 0.003;
    if (by < -270) boss.vy = 0;
  }
}

// The third touch: the boss waits out the guard, then the barrier goes and the second body takes
// the first one's place.
void ChangeBody(FinalBossState& s) {
  Stop(*s.boss);
  if (s.timer > 0) return;
  s.phase = 1;
  RemoveBlock(s.barrierLeft);
  RemoveBlock(s.barrierRight);
  s.barrierLeft = nullptr;
  s.barrierRight = nullptr;
  const double x = s.boss->x;
  const double y = s.boss->y;
  RemoveActor(s.boss);
  s.boss = CreateActor(x, y, 0, kSecondBody);
  s.timer = kBodyChangeDelay;
}

// Homing: steers towards the player; crossing an edge of the screen outwards hurts it and turns
// it back (both edges of a corner count).
void Homing(FinalBossState& s, double bx, double by, double aim) {
  Actor& boss = *s.boss;
  if ((bx - cameraX < 0 && boss.vx < 0) || (bx - cameraX > 800 && boss.vx > 0)) {
    Hurt(boss);
    boss.vx = -0.2 * boss.vx;
    s.hitPoints -= 1;
  }
  if ((by - cameraY < 0 && boss.vy < 0) || (by - cameraY > 600 && boss.vy > 0)) {
    Hurt(boss);
    boss.vy = -0.2 * boss.vy;
    s.hitPoints -= 1;
  }
  const SineCosine towards = SinCos(aim);
  boss.vx += 0.0031 * towards.cosine;
  boss.vy += 0.0031 * towards.sine;
  boss.vx *= 1 - 0.0002;
  boss.vy *= 1 - 0.0002;
}

// Bouncing: after 600 still substeps, a twenty-second cycle: to the centre, across the arena
// bouncing off the floor and the screen's sides with an aimed shot and three bombs, a short lunge
// at the player, a pause.
void Bouncing(FinalBossState& s, int time, const Player& player, double bx, double by, double aim) {
  if (s.timer > 0) return;
  if (s.timer == 0) {
    s.mark = time;
    return;
  }
  Actor& boss = *s.boss;
  const int c = (time - s.mark) % kCycle;
  if (c == 3) {
    const double e = Atan2(kCentreY - by, kCentreX - bx);
    const double distance = Hypot(kCentreX - bx, kCentreY - by);
    const SineCosine towards = SinCos(e);
    boss.vx = distance / 55 * towards.cosine;  // there in 55 frames
    boss.vy = distance / 55 * towards.sine;
  } else if (c >= 430 && c <= 629) {
    if ((by < kCentreY && boss.vy < 0) || (by > kCentreY && boss.vy > 0)) Stop(boss);
  } else if (c == 630) {
    boss.vx = player.x < bx ? -2 : 2;
  } else if (c >= 631 && c <= 11299) {
    boss.vy += 0.004;
    if (by - cameraY > 580 && boss.vy > 0) boss.vy = -boss.vy;
    if ((bx - cameraX > 700 && boss.vx > 0) || (bx - cameraX < 100 && boss.vx < 0)) boss.vx = -boss.vx;
    if (c == 3000) CreateActor(bx, by, aim, kAimedShot);
    if (c == 6000 || c == 6300 || c == 6600) CreateActor(bx, by, kPi / 2, kActorFallingBomb);
  } else if (c == 11300 || c == 11700) {
    Stop(boss);
  } else if (c >= 11301 && c <= 11699) {
    const SineCosine towards = SinCos(aim);
    boss.vx += 0.03 * towards.cosine;
    boss.vy += 0.03 * towards.sine;
  }
}

}  // namespace

void BuildFinalBossStage(int) {
  FinalBossState& s = finalBoss;
  s = FinalBossState{};
  ResetExplosionOffsets();  // the same explosions whichever boss fell before in this run
  followY = false;
  followX = false;
  Bars(-37, kUpright, {{550, -250}, {550, 150}, {-250, -250}, {-250, 150}});  // walls
  Bars(-38, 0, {{350, -330}, {-50, -330}});                                    // ceiling
  CreateBlock(150, 250, 0, -39);                                               // floor
  Bars(-33, 0, {{470, 250}, {-170, 250}});
  // The barrier keeps the boss's home above the player until the homing phase.
  s.barrierLeft = CreateBlock(-50, -150, 0, -18);
  s.barrierRight = CreateBlock(350, -150, 0, -18);
  cameraX += 150;
  cameraY -= 50;
  s.boss = CreateActor(150, -270, 0, kFirstBody);
  CreateBlock(300, 150, 0, 1);
  CreateBlock(0, 150, 0, 1);
}

void UpdateFinalBoss(int time, Player& player) {
  FinalBossState& s = finalBoss;
  const double bx = s.boss->x;
  const double by = s.boss->y;
  const double aim = Atan2(player.y - by, player.x - bx);
  s.timer -= 1;
  s.shotCooldown += 1;

  // The player's shot flies the way the ball moves and pushes the ball back.
  ForgetOldShot(s.shotCooldown, s.trackedShot);
  const double d = MotionAngle(player);
  const SineCosine motion = SinCos(d);
  FirePlayerShot(s.shotCooldown, s.trackedShot, player, d, -motion.cosine, -motion.sine);
  if (ShotTouches(s.trackedShot, *s.boss)) {
    if (s.phase == 2 && s.timer < 0) {
      s.hitPoints -= 1;
      Hurt(*s.boss);
    }
    RemoveTrackedShot(s.trackedShot);
  }

  if (s.hitPoints <= 0) Defeated(s, bx, by);
  else if (s.hitPoints >= kGuardedFrom) Guarded(s, time, player, bx, by, aim);
  else if (s.hitPoints >= kHomingFrom && s.phase == 0) ChangeBody(s);
  else if (s.hitPoints >= kHomingFrom) Homing(s, bx, by, aim);
  else if (s.phase == 1) {
    s.timer = kStillBeforeBouncing;
    Stop(*s.boss);
    s.phase = 2;
  } else {
    Bouncing(s, time, player, bx, by, aim);
  }
}
