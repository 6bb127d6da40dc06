#pragma once
// What a stage brings to the engine: its layout builder, its event script and, for some boss
// stages, what the engine tells the boss's record. The content of every stage lives above the
// stage engine and is found through a lookup that the program sets at start-up.

#include "stage/boss_progress.h"

struct Actor;
struct Player;

struct StageContent {
  // Creates the blocks and actors, sets the camera's follow flags (a boss arena may move the camera).
  void (*build)(int characterType) = nullptr;
  // Runs once per substep before anything moves; practice tells a practice run from the story.
  void (*events)(int time, bool practice, Player& player) = nullptr;
  // The player touched an actor whose contact rule clears a boss's reference to it.
  void (*actorTouched)(const Actor& actor) = nullptr;
  // An actor is leaving the world, by any path (contact, lifetime, a script, the stage's end).
  void (*actorRemoved)(const Actor& actor) = nullptr;
  // The heading that the stage's guided missiles steer to.
  double (*missileHeading)() = nullptr;
  // What the HUD shows of a boss fight at this substep count.
  BossProgress (*progress)(int time, const Player& player) = nullptr;
};

// The content of (area, stage), or null for a stage the game does not have.
using StageContentLookup = const StageContent* (*)(int area, int stage);
void SetStageContentLookup(StageContentLookup lookup);
const StageContent* FindContent(int area, int stage);

// The content of the stage being played, from its build until the stage is torn down.
void BeginStageContent(const StageContent* content);
void EndStageContent();
const StageContent* ActiveStageContent();

// The engine's calls into the active stage's hooks; nothing happens where a stage has none.
void NotifyActorTouched(const Actor& actor);
void NotifyActorRemoved(const Actor& actor);
double ActiveMissileHeading();
// True when the active stage has a hook that hears of actors or steers them (touched, removed,
// missile heading); without one, the actors' rules run on the engine's code alone.
bool ActiveStageHasActorHooks();
// The active stage's boss progress; no gauge on a stage without one.
BossProgress ActiveBossProgress(int time, const Player& player);
