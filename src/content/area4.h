#pragma once
// Area 4, the cave: narrow runs between long hanging spikes, heavy seesaws, and a closed loop.
// Its three stages have the late bombardment for a script.

void BuildArea4Stage1(int characterType);
void BuildArea4Stage2(int characterType);
void BuildArea4Stage3(int characterType);
