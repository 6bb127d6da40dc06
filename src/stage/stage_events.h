#pragma once
// The two calls through which the stage loop reaches a stage's content: the layout builder, run
// once, and the event script, run every substep.

struct Player;

// Puts the camera at its default (the world origin at the screen's centre) and builds the stage's
// layout; a stage the game does not have builds nothing.
void BuildStage(int area, int stage, int characterType);
void RunStageEvents(int area, int stage, int time, bool practice, Player& player);
// After two minutes, a falling bomb above the player every half second.
void LateBombardment(int time, const Player& player);
// The event script of the stages that have no script of their own.
void LateBombardmentOnly(int time, bool practice, Player& player);
