#pragma once
// The assist page, reached from the configuration screen: the world's speed (50 to 100 %), energy
// that never runs out, and no damage; saved to "settings.txt" when the page is left.
#include "shell/assist_settings.h"

struct AssistPage {
  AssistSettings work;  // the choices being made
  int hover = 0;        // what the pointer is over (see AssistPageHitTest)
};

// The page while it is open, null otherwise; DrawAssistPage reads it.
extern AssistPage* assistPage;

// One frame of input; returns 1 when the page is to be left (its back button or a right click),
// 0 otherwise. A click on a speed, on a switch, changes `work`.
int AssistPageHitTest(AssistPage& page, int leftFrames, int rightFrames, int x, int y);
// Runs the page over the configuration screen; keeps and saves the choices when it is left. False
// when the window was closed (nothing saved).
bool RunAssistPage();
void DrawAssistPage();
