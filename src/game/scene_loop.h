#pragma once
// The scene loop: runs one scene after another, as the scene table says, until one asks to end the
// program or the window is closed.

void RunSceneLoop();
