#pragma once
// One substep of the stage's world, in its fixed order, and the clear score.

struct StageState;
struct PointerState;

// Ten substeps make one displayed frame; velocities are per frame and integrated a tenth at a time.
constexpr int kSubstepsPerFrame = 10;

// A full play substep: clock, stage events, pointer control, actor contact and behaviour, the ball
// against the terrain, then motion. Returns the player's result as read before its motion.
int RunPlaySubstep(StageState& stage, const PointerState& pointer, bool practice);
// A substep of the failed results: the dead ball keeps falling; no events, no control.
void RunFailedSubstep(StageState& stage);

struct ClearScore {
  int timeBonus = 0;
  int healthBonus = 0;
  int specialBonus = 0;
  int Total() const { return timeBonus + healthBonus + specialBonus; }
};

ClearScore ComputeClearScore(int stageNumber, int time, int hp, int maxHp, bool jetUsed);
