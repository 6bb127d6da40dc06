#include "content/area7_boss.h"

// Not built yet: this area's stages are empty.

Area7BossState area7Boss;

void BuildArea7BossStage(int) {}
void UpdateArea7Boss(int, Player&) {}
