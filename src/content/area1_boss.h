#pragma once
// Area 1's boss stage: the rock-fall ordeal in a closed arena, cleared by surviving 75 seconds.

void BuildArea1BossStage(int characterType);
void UpdateArea1Boss(int time);
