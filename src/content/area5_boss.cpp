#include "content/area5_boss.h"

// Not built yet: this area's stages are empty.

Area5BossState area5Boss;

void BuildArea5BossStage(int) {}
void UpdateArea5Boss(int, Player&) {}
