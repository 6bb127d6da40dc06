#include "content/area6.h"

// Not built yet: this area's stages are empty.

void BuildArea6Stage1(int) {}
void BuildArea6Stage2(int) {}
void BuildArea6Stage3(int) {}
void UpdateArea6Stage1(int, Player&) {}
void UpdateArea6Stage2(int, Player&) {}
void UpdateArea6Stage3(int, Player&) {}
