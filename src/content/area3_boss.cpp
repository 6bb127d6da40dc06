#include "content/area3_boss.h"

// Not built yet: this area's stages are empty.

Area3BossState area3Boss;

void BuildArea3BossStage(int) {}
void UpdateArea3Boss(Player&) {}
