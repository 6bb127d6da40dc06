#pragma once
// The controls card: how the mouse and the keys play, in pictures. Shown over the opening talk of
// the first stage started in a run of the program, and beside the pause panel every time.

struct StageState;

// Loads the card of the key layout in use into the stage (freed with the stage's other pictures by
// FreeControlsCard), and decides whether this stage's opening talk shows it.
void LoadControlsCard(StageState& stage);
void FreeControlsCard(StageState& stage);
// The opening talk is over: the card is not shown over talks again in this run.
void ControlsCardTaught(StageState& stage);
void DrawControlsCard(const StageState& stage);
