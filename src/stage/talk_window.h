#pragma once
// The talk inside a stage: the page loop over the frozen stage and its layer of the stage picture.

#include <string>

struct KeyState;
struct PointerState;
struct StageState;

// Shows the stage's talk page by page until the script is over; false once the window is closed.
// A script the player has already read to the end in this run can be skipped whole with one press
// of Esc, Space or the right button, and a hint under the window says so.
bool RunTalk(StageState& stage, const std::string& script);
// The press that skips a talk already seen.
bool TalkSkipWanted(const PointerState& pointer, const KeyState& keys);
// The talk window and the portrait, as far as the window is open (the stage drawing puts the
// results panel over them and the words on top).
void DrawTalkWindow(const StageState& stage);
// The speaker's name and the page's lines, once the window is fully open.
void DrawTalkLayerText(const StageState& stage);
