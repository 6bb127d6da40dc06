#pragma once
// Area 5's boss: floats at the top and sweeps sideways on a twenty-second timetable; only the
// player's shot, flying straight up, hurts it.

struct Actor;
struct Player;

struct Area5BossState {
  Actor* boss = nullptr;
  int hitPoints = 15;  // after the defeat it counts down by one per substep
  bool enraged = false;
  int shotCooldown = 900;
  Actor* trackedShot = nullptr;
};

extern Area5BossState area5Boss;

void BuildArea5BossStage(int characterType);
void UpdateArea5Boss(int time, Player& player);
