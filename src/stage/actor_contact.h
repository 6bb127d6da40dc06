#pragma once
// What touching an actor does to the player: sweets score, bullets and bombs knock back and hurt,
// fish and bosses are bounced off, crates are solid, water slows, wind lifts, a goal clears.

#include <cmath>

#include "stage/actors.h"
#include "platform/maths.h"
#include "stage/player.h"

// Whether the player touches the actor: circles for kinds above 0, squares for kinds below.
inline bool ActorTouches(const Actor& actor, const Player& player) {
  if (actor.kind > 0) {
    // Far apart on either axis (a pixel to spare for rounding): no need for the exact distance.
    const double reach = player.radius + actor.radius;
    if (std::fabs(player.x - actor.x) > reach + 1.0 || std::fabs(player.y - actor.y) > reach + 1.0) return false;
    return Hypot(player.x - actor.x, player.y - actor.y) <= reach;
  }
  if (actor.kind < 0) {
    return std::fabs(player.x - actor.x) < actor.radius && std::fabs(player.y - actor.y) < actor.radius;
  }
  return false;
}

// Once per substep for every actor. -1: the actor is to be removed at once; 0 no contact; 1 otherwise.
int UpdateActorContact(Actor& actor, Player& player);
int BounceOffActor(Player& player, const Actor& actor);
int CollideWithCrate(Player& player, const Actor& crate);
