#pragma once
// A whole stage from its fade-in to its results: 1 cleared, -1 failed, -2 quit, 0 when the window
// was closed before the stage had an outcome.

// character is the route 0..3; practice runs save nothing.
int RunStage(int character, int area, int stage, bool practice);
