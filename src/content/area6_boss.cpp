#include "content/area6_boss.h"

// Not built yet: this area's stages are empty.

Area6BossState area6Boss;

double Area6MissileHeading() { return area6Boss.missileHeading; }
void BuildArea6BossStage(int) {}
void UpdateArea6Boss(Player&) {}
void Area6BossActorRemoved(const Actor&) {}
