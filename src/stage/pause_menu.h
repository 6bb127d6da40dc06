#pragma once
// The pause screen that Esc opens during play: resume, give up or quit.

struct StageState;

// 1 stay; 0 resume, -1 give up, -2 quit on a click. Sets the stage's pauseHover.
int PauseMenuHitTest(StageState& stage, int leftFrames, int x, int y);
// 0 resume (also when the window was closed), -1 give up (the player has been knocked out), -2 quit.
int PauseMenu(StageState& stage);
