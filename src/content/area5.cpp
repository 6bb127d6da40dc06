#include "content/area5.h"

// Not built yet: this area's stages are empty.

void BuildArea5Stage1(int) {}
void BuildArea5Stage2(int) {}
void BuildArea5Stage3(int) {}
void UpdateArea5Stage1(int, Player&) {}
void UpdateArea5Stage3(int, Player&) {}
