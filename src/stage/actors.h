#pragma once
// Everything in a stage that is neither terrain nor the player: sweets, bullets, bombs, fish, water
// and wind zones, crates, goals, and the bosses and their parts, told apart by a kind number.
#include <cmath>

#include "platform/maths.h"
#include "shell/linked_list.h"
#include "stage/stage_content.h"

enum ActorKind {
  kActorSweet = 1,
  kActorFallingBomb = 31,
  kActorWater = -1,
  kActorWind = -2,
  kActorBreakableCrate = -100,
  kActorGoal = 1000,
  kActorInvisibleGoal = 1001,
  kActorBigRock = 10001,
  kActorSmallRock = 10002,
  kActorArea1Boss = 10003,
};

struct Actor {
  double x = 0.0, y = 0.0;
  double radius = 0.0;        // circle radius for kinds > 0, half side of a square for kinds < 0
  int kind = 0;
  bool falls = false;
  double gravity = 0.0;
  double vx = 0.0, vy = 0.0;
  double angle = 0.0;         // heading, also the draw angle
  double push = 0.1;          // strength of the push a touch gives the player
  int damage = 0;
  int images[5] = {-1, -1, -1, -1, -1};
  bool animated = false;
  int animTick = 0;
  int animFrame = 0;
  int lifetime = -1;          // substeps left, -1 unlimited
  int flashFrames = 0;        // drawn red while a positive multiple of 5; scripts also time with it
  // vx / 10 and vy / 10 as last worked out, and the velocities they came from: a moving actor's
  // velocity mostly stays the same, and the same value gives the same quotient.
  double stepVx = 0.0, stepX = 0.0, stepVy = 0.0, stepY = 0.0;
  Actor* next = nullptr;
  Actor* prev = nullptr;
};

extern LinkedList<Actor> actors;

Actor* CreateActor(double x, double y, double angle, int kind);
// Size, look, speed, damage and lifetime by kind.
void InitActorKind(Actor& actor);
// Per substep: gravity, missile steering, lifetime and removal.
void UpdateActors();
// Per substep, at its end: every actor moves by its velocity.
void MoveActors();
inline void MoveActor(Actor& actor) {
  if (actor.vx > 1e-7 || actor.vx < -1e-7) {
    if (actor.vx != actor.stepVx) {
      actor.stepVx = actor.vx;
      actor.stepX = actor.vx / 10;
    }
    actor.x += actor.stepX;
  }
  if (actor.vy > 1e-7 || actor.vy < -1e-7) {
    if (actor.vy != actor.stepVy) {
      actor.stepVy = actor.vy;
      actor.stepY = actor.vy / 10;
    }
    actor.y += actor.stepY;
  }
}
// Takes an actor out of the list without freeing it; the active stage hears of it (a boss may hold
// a reference to it).
void UnlinkActor(Actor* actor);
void RemoveActor(Actor* actor);
// UpdateActors for one actor; false when it was removed (and freed).
inline bool UpdateActor(Actor* actor) {
  if (actor->falls) actor->vy += actor->gravity;
  if (actor->kind == 10051 || actor->kind == 10052) {
    actor->angle = ActiveMissileHeading();
    const SineCosine heading = SinCos(actor->angle);
    actor->vx = heading.cosine * 0.06 / 10 + actor->vx - actor->vx * 0.005 / 10;
    actor->vy = heading.sine * 0.06 / 10 + actor->vy - actor->vy * 0.005 / 10;
  }
  if (actor->lifetime > 0) actor->lifetime -= 1;
  if (actor->lifetime != 0) return true;
  RemoveActor(actor);
  return false;
}
void RemoveAllActors();
void DrawActor(Actor& actor);
