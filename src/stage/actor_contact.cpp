/*
 * Turns a touch between an actor and the player into score, pushes, damage and sounds.
 * UpdateActorContact tests for the touch and picks the response by kind; its result tells the
 * caller whether to remove the actor, which is not freed here. The pushes change the player's
 * velocity, and the two bounces then run PlayerMotion. Kinds that hit once return -1, while those
 * that stay act again in each substep the touch lasts.
 */
#include "stage/actor_contact.h"
#include "platform/maths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/effects.h"
#include "shell/sound_bank.h"
#include "shell/story_progress.h"
#include "stage/actors.h"
#include "stage/geometry.h"
#include "stage/player.h"
#include "stage/stage_content.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Knocks the player the way the actor faces, whichever side was touched; PushAway goes by the two
// centres instead.
void PushAlongHeading(Player& player, const Actor& actor) {
  const SineCosine heading = SinCos(actor.angle);
  player.vx += actor.push * heading.cosine;
  player.vy += actor.push * heading.sine;
}

void PushAway(Player& player, const Actor& actor, double strength) {
  const double a = Atan2(player.y - actor.y, player.x - actor.x);
  const SineCosine away = SinCos(a);
  player.vx += strength * away.cosine;
  player.vy += strength * away.sine;
}

}  // namespace

int BounceOffActor(Player& player, const Actor& actor) {
  const double n = Atan2(player.y - actor.y, player.x - actor.x);
  const double relativeX = player.vx - actor.vx;
  const double relativeY = player.vy - actor.vy;
  // The closing speed along the line of centres, scaled by both bounce strengths. With the player
  // to the right of an actor at rest and moving left at 2, n is 0 and the cosine is 1, so the
  // result is 2 * (push + bounce). When they part it turns negative and the overlap decides.
  const double approach =
      Cos(n - Atan2(relativeY, relativeX) + kPi) * Hypot(relativeX, relativeY) * (actor.push + player.bounce);
  const double overlap = player.radius + actor.radius - Hypot(player.x - actor.x, player.y - actor.y) + 0.0001;
  // Once ActorTouches has passed, the overlap is above zero, so even a player already moving away
  // gets a small push outwards.
  const double k = std::max(overlap, approach);
  if (k > 0.01) PlayEffect(kSoundBoing);
  const SineCosine normal = SinCos(n);
  player.vx += normal.cosine * k;
  player.vy += normal.sine * k;
  PlayerMotion(player);
  return 1;
}

int CollideWithCrate(Player& player, const Actor& crate) {
  const Vec2 centre{player.x, player.y};
  // The box is 32 to each side whatever the actor's radius, so a player let through by a radius of
  // 64 may still miss it; that returns 1 with no push, and a breakable crate stays whole.
  if (!BoxCircleHit(crate.x - 32, crate.y - 32, crate.x + 32, crate.y + 32, centre, player.radius)) return 1;
  double g = -11111;
  double h = 0;
  const double corners[4][2] = {
      {crate.x - 32, crate.y - 32}, {crate.x - 32, crate.y + 32}, {crate.x + 32, crate.y - 32}, {crate.x + 32, crate.y + 32}};
  for (const auto& corner : corners) {
    const double distance = Hypot(player.x - corner[0], player.y - corner[1]);
    if (distance < player.radius) {
      g = Atan2(player.y - corner[1], player.x - corner[0]);
      h = player.radius - distance;
    }
  }
  // A centre level with a face overrides any corner found above, so the push is straight out of
  // that face. Above and below are tried first.
  if (std::fabs(crate.x - player.x) < 32) {
    g = player.y > crate.y ? kPi / 2 : -kPi / 2;
    h = 32 - std::fabs(player.y - Sin(g) + player.radius - crate.y);
  } else if (std::fabs(crate.y - player.y) < 32) {
    g = player.x > crate.x ? 0.0 : kPi;
    h = 32 - std::fabs(player.x - Cos(g) + player.radius - crate.x);
  }
  const double approach = Cos(g - Atan2(player.vy, player.vx) + kPi) * Hypot(player.vx, player.vy) *
                          (crate.push + player.bounce);
  const double k = std::max(h + 0.0001, approach);
  if (k > 0.01) PlayEffect(kSoundBoing);
  const SineCosine normal = SinCos(g);
  player.vx += k * normal.cosine;
  player.vy += k * normal.sine;
  PlayerMotion(player);
  if (crate.kind == kActorBreakableCrate) {
    CreateEffect(kEffectBlockBreak, static_cast<int>(crate.x), static_cast<int>(crate.y), true, kPi);
    PlayEffect(kSoundBreak);
    return -1;
  }
  return 1;
}

int UpdateActorContact(Actor& actor, Player& player) {
  if (!ActorTouches(actor, player)) return 0;
  switch (actor.kind) {
    case 1:
      storyProgress.score += 50;
      PlayEffect(kSoundChime);
      return -1;
    case 11: case 12: case 13: case 19:
      PlayEffect(kSoundPop);
      PushAlongHeading(player, actor);
      HurtPlayer(player, actor.damage);
      return -1;
    case 21: case 31: case 32: case 10051: case 10052:
      PlayEffect(kSoundPop);
      PushAway(player, actor, actor.push);
      HurtPlayer(player, actor.damage);
      return -1;
    case 10021:
      PlayEffect(kSoundSmallExplosion);
      PushAway(player, actor, actor.push);
      HurtPlayer(player, actor.damage);
      return -1;
    case 10032:
      PlayEffect(kSoundPop);
      NotifyActorTouched(actor);  // the area 4 boss forgets its deflectable shot
      PushAlongHeading(player, actor);
      PlayEffect(kSoundPop);
      HurtPlayer(player, actor.damage);
      return -1;
    case 10033:
      PlayEffect(kSoundPop);
      NotifyActorTouched(actor);  // and its rebounded shot
      PushAlongHeading(player, actor);
      HurtPlayer(player, actor.damage);
      return -1;
    case 51: case 10071: case 10080: {
      PlayEffect(kSoundThud);
      const int r = BounceOffActor(player, actor);
      HurtPlayer(player, actor.damage);
      return r;
    }
    case 10022: case 10060: {
      const int r = BounceOffActor(player, actor);
      PlayEffect(kSoundThud);
      HurtPlayer(player, actor.damage);
      return r;
    }
    case 10011: case 10031: case 10050: case 10070:
      BounceOffActor(player, actor);
      return 1;
    case 10001: case 10002:
      PlayEffect(kSoundThud);
      // A fixed 0.5 in place of the push of 0.1 these kinds have in the table.
      PushAway(player, actor, 0.5);
      HurtPlayer(player, actor.damage);
      return 1;
    case 1000: case 1001:
      player.result = 1;
      return 1;
    case -2:
      player.vy -= 0.005;  // the wind lifts
      return 1;
    case -1:
      // Water: drag and buoyancy.
      player.vx -= player.vx * 0.012 / 10;
      // Each substep takes 0.12% of the speed and adds 0.003 upwards: sinking at 2 becomes 2 -
      // 0.0024 - 0.003 = 1.9946.
      player.vy -= player.vy * 0.012 / 10 + 0.003;
      return 1;
    default:
      if (actor.kind <= -100 && actor.kind >= -109) return CollideWithCrate(player, actor);
      return 1;
  }
}
