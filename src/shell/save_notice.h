#pragma once
// A save that failed, told to the player in the game as well as on the terminal: a player who
// started from the desktop menu never sees the terminal. The notice shows on the next title or
// results screen, once.
#include <string>

// Keeps the notice for the next title or results screen (a later problem replaces an unshown one).
void NoteSaveProblem(const std::string& what);
// The notice to show on the screen that opens now, handed out once; empty when there is none.
std::string TakeSaveNotice();
// Draws the notice small along the bottom of the screen (nothing for an empty one). Sets the font
// size to kSaveNoticeFontSize.
void DrawSaveNotice(const std::string& notice);
constexpr int kSaveNoticeFontSize = 14;
