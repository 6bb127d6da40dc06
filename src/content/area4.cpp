#include "content/area4.h"

// Not built yet: this area's stages are empty.

void BuildArea4Stage1(int) {}
void BuildArea4Stage2(int) {}
void BuildArea4Stage3(int) {}
