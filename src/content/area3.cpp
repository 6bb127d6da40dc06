#include "content/area3.h"

// Not built yet: this area's stages are empty.

void SwimKick(Player&, double) {}
void BuildArea3Stage1(int) {}
void BuildArea3Stage2(int) {}
void BuildArea3Stage3(int) {}
void UpdateArea3Stage1(int, Player&) {}
void UpdateArea3Stage2(int, Player&) {}
void UpdateArea3Stage3(int, Player&) {}
