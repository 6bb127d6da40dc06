#pragma once
// Area 4's boss: out of reach at the top of its arena, hurt only by its own deflectable shots
// turned back off the paddle the player steers.

struct Actor;
struct Block;
struct Player;

struct Area4BossState {
  Actor* boss = nullptr;
  Block* paddle = nullptr;
  int hitPoints = 5;              // after the defeat it keeps counting down: the burn-out clock
  Actor* trackedShot = nullptr;   // the deflectable shot in flight (kind 10032)
  Actor* reflectedShot = nullptr; // the rebounded shot in flight (kind 10033)
};

extern Area4BossState area4Boss;

void BuildArea4BossStage(int characterType);
void UpdateArea4Boss(int time, Player& player);
// The player touched a deflectable or a rebounded shot: the boss forgets the one of that kind.
void Area4BossShotTouched(const Actor& shot);
