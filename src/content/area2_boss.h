#pragma once
// Area 2's boss: hangs in a closed arena and is rammed; three gun ports fire on a timetable that
// changes twice as it weakens; it burns out and the stage clears four seconds later.

struct Actor;
struct Player;

struct Area2BossState {
  Actor* boss = nullptr;
  int hitPoints = 6;     // after the defeat it keeps counting down: the burn-out clock
  int hitCooldown = 0;   // a hit needs it below 0 and sets it to 300
  int phaseOneTime = 0;  // substeps spent with hitPoints above 3
};

extern Area2BossState area2Boss;

// The three gun ports under the ceiling, at y = -300: left (-50), middle (150) and right (350).
enum class Area2Port { L, M, R };
// The direction from a port to the player's centre.
double Area2Aim(Area2Port port, const Player& player);

void BuildArea2BossStage(int characterType);
void UpdateArea2Boss(int time, Player& player);
