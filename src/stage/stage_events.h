#pragma once
// The two hooks of the stage content: the layout builder, run once, and the event script, run every
// substep. Both dispatch on (area, stage).

struct Player;

void BuildStage(int area, int stage, int characterType);
void RunStageEvents(int area, int stage, int time, bool practice, Player& player);
// After two minutes, a falling bomb above the player every half second.
void LateBombardment(int time, const Player& player);
