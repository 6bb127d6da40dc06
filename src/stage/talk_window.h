#pragma once
// The talk inside a stage: the page loop over the frozen stage and its layer of the stage picture.

struct StageState;

// Shows the stage's talk page by page until the script is over; false once the window is closed.
bool RunTalk(StageState& stage);
// The talk window and the portrait, as far as the window is open (the stage drawing puts the
// results panel over them and the words on top).
void DrawTalkWindow(const StageState& stage);
// The speaker's name and the page's lines, once the window is fully open.
void DrawTalkLayerText(const StageState& stage);
