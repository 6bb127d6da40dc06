#include "content/area2_boss.h"

// Not built yet: this area's stages are empty.

Area2BossState area2Boss;

void BuildArea2BossStage(int) {}
void UpdateArea2Boss(int, Player&) {}
