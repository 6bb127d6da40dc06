#include "content/area7.h"

// Not built yet: this area's stages are empty.

void BuildArea7Stage1(int) {}
void BuildArea7Stage2(int) {}
void BuildArea7Stage3(int) {}
void UpdateArea7Stage3(int, int, Player&) {}
