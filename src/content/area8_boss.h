#pragma once
// The final boss (area 8, stage 4): a guarded phase hurt by touching it, a homing phase hurt by the
// screen's edges, a bouncing phase hurt by the player's shot.

struct Actor;
struct Block;
struct Player;

struct FinalBossState {
  Actor* boss = nullptr;          // replaced by the second body when the homing phase begins
  int hitPoints = 12;             // 10 and above guarded, 6 to 9 homing, 1 to 5 bouncing
  int phase = 0;                  // 0 until the body changes, 1 homing, 2 from the bouncing phase on
  int timer = 0;                  // decremented at the start of every substep
  int mark = 0;                   // the guarded rest countdown; the bouncing cycle's start time
  int shotCooldown = 900;
  Actor* trackedShot = nullptr;
  Block* barrierLeft = nullptr;
  Block* barrierRight = nullptr;
};

extern FinalBossState finalBoss;

void BuildFinalBossStage(int characterType);
void UpdateFinalBoss(int time, Player& player);
