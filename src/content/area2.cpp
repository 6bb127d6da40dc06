#include "content/area2.h"

// Not built yet: this area's stages are empty.

void BuildArea2Stage1(int) {}
void BuildArea2Stage2(int) {}
void BuildArea2Stage3(int) {}
void UpdateArea2Stage1(int, Player&) {}
void UpdateArea2Stage2(int, Player&) {}
void UpdateArea2Stage3(int, Player&) {}
