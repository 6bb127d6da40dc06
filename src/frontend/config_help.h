#pragma once
// The configuration screen's lower left: the key layout choice, the button to the assist page and
// a line that names the keys. The configuration screen calls these four hooks; the key layout
// follows its OK and Cancel, the assist page keeps its choices when it is left.

// At the screen's start: the layout being edited starts from the one in use.
void ConfigHelpBegin();
// One frame of input (held-frame counts and position); opens the assist page on a click of its
// button and runs it until it is left. Returns 0 for an ordinary frame, 1 after the assist page ran
// (the screen skips the rest of that frame), -1 when the window was closed on the page.
int ConfigHelpInput(int leftFrames, int rightFrames, int x, int y);
// OK keeps and saves the edited layout; Cancel leaves the one in use.
void ConfigHelpEnd(bool ok);
// Drawn over the screen before its fade veil (the assist page too, while it is open).
void DrawConfigHelp();
