#pragma once
// Area 7's boss: flies straight and rebounds from the screen's edges like a billiard ball; only the
// player's shot, fired along the player's own motion, hurts it.

struct Actor;
struct Player;

struct Area7BossState {
  Actor* boss = nullptr;
  int hitPoints = 10;  // after the defeat it counts down by one per substep
  int speedStage = 0;  // 1 once the second band sped it up, 2 once the third band did
  int shotCooldown = 900;
  Actor* trackedShot = nullptr;
};

extern Area7BossState area7Boss;

void BuildArea7BossStage(int characterType);
void UpdateArea7Boss(int time, Player& player);
