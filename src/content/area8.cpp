#include "content/area8.h"

// Not built yet: this area's stages are empty.

void BuildArea8Stage1(int) {}
void BuildArea8Stage2(int) {}
void BuildArea8Stage3(int) {}
void UpdateArea8Stage1(int, Player&) {}
void UpdateArea8Stage2(int, Player&) {}
