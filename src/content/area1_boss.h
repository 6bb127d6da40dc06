#pragma once
// Area 1's boss stage: the rock-fall ordeal in a closed arena, cleared by surviving 75 seconds.

// The substep at which the goal covers the arena: 75 seconds.
constexpr int kArea1BossClearTime = 45000;

void BuildArea1BossStage(int characterType);
void UpdateArea1Boss(int time);
