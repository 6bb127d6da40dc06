#include "content/area8_boss.h"

// Not built yet: this area's stages are empty.

FinalBossState finalBoss;

void BuildFinalBossStage(int) {}
void UpdateFinalBoss(int, Player&) {}
