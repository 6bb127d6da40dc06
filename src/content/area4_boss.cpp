#include "content/area4_boss.h"

// Not built yet: this area's stages are empty.

Area4BossState area4Boss;

void BuildArea4BossStage(int) {}
void UpdateArea4Boss(int, Player&) {}
void Area4BossShotTouched(const Actor&) {}
