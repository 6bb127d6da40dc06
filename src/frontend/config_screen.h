#pragma once
// Scene 1, the configuration screen: two volume sliders that take effect while dragged, two marks
// for the block control style, the language choice, OK (keep and save) and Cancel (put the entry
// values back).
#include "shell/language.h"

struct ConfigScreen {
  int backgroundImage = -1;
  int leverImage = -1;            // the knob of both sliders
  int buttonHighlightImage = -1;  // OK or Cancel under the pointer
  int buttonPressedImage = -1;    // the button that was clicked
  int typeMarkImage = -1;         // the chosen control style
  int screenFade = 12;            // 12 at entry counting down to 0; -12 at exit counting up to -1
  int workSeVolume = 191;
  int workBgmVolume = 191;
  unsigned char workControlType = 0;
  Language workLanguage = Language::kJapanese;
  int buttonState = 0;  // 0 none, -1 over OK, -2 over Cancel, 1 OK clicked, 2 Cancel chosen
  bool draggingBgm = false;
  bool draggingSe = false;
};

// The screen while scene 1 runs, null otherwise; DrawConfig reads it.
extern ConfigScreen* configScreen;

// The volume a slider knob at pointer x stands for: 144 is 0, every 2 pixels one more, up to 255.
int SliderVolumeAt(int x);
// The buttons and the style marks for one frame of input (held-frame counts and position); returns
// the new buttonState. A right click cancels anywhere.
int ConfigButtonHitTest(ConfigScreen& screen, int leftFrames, int rightFrames, int x, int y);
// Grabs, drags and drops the two knobs; a held knob changes its volume at once.
void ConfigSliderInput(ConfigScreen& screen, int leftFrames, int x, int y);

// Runs the screen until OK or Cancel (or the window closes, which counts as Cancel); returns 0.
int ConfigScene();
void DrawConfig();
