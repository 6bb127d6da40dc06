#pragma once
// Area 3's boss stage: a water creature races round the player and must be outrun to the goal.

struct Actor;
struct Player;

struct Area3BossState {
  Actor* boss = nullptr;
  bool airborne = false;
  bool headingLeft = true;  // its direction as last seen: true when its vx <= 0
  int turnCount = 0;        // changes of direction and landings
  int attackStep = 0;       // 0 running, 1 rising for the small leap, 2 small leap, 3 rising, 4 big leap
};

extern Area3BossState area3Boss;

// The goal on the far shore, right of the start at x 0.
constexpr double kArea3ShoreX = 3110;

void BuildArea3BossStage(int characterType);
void UpdateArea3Boss(Player& player);
