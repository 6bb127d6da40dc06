#pragma once
// Area 6's boss: never moves, launches one homing missile at a time; the player leads the missiles
// into it.

struct Actor;
struct Player;

constexpr int kActorArea6Boss = 10050;
constexpr int kActorArea6Missile = 10051;
constexpr int kActorArea6LastMissile = 10052;  // the third missile: larger, hits harder

struct Area6BossState {
  Actor* boss = nullptr;
  int hitPoints = 3;           // after the defeat it counts down by one per substep
  Actor* missile = nullptr;    // the missile in flight; at most one exists
  double missileHeading = 0;   // from the missile to the player, read by the missile's steering
  int launchCounter = 0;       // substeps without a missile; a missile is launched at 900
};

extern Area6BossState area6Boss;

void BuildArea6BossStage(int characterType);
void UpdateArea6Boss(Player& player);
// A missile left the world (by any path): the boss has none and counts again from 0.
void Area6BossActorRemoved(const Actor& actor);
double Area6MissileHeading();
