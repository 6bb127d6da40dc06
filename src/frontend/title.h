#pragma once
#include <string>
// The title scene: a logo splash on the first visit of a run, then the title picture with six
// buttons. Clicking a button fades to black and returns what the button leads to.

struct TitleResources {
  int logoImage = -1;
  int titleImage = -1;
  int buttonHighlightImage = -1;
  int selection = 0;  // 0 none; -(i+1) pointer over button i; i+1 button i clicked this frame
  std::string saveNotice;  // a failed save, shown along the bottom while the title is up
};

// Exists only while the title is on screen.
extern TitleResources* titleResources;
// 0 at program start: >= 0 counts the logo's frames, below 0 the menu's. Every exit sets it to -1,
// so the logo shows once per run.
extern int titleCounter;

struct TitleButton {
  int centreX;
  int centreY;
  int result;
};
constexpr int kTitleButtonCount = 6;
// Configuration, new story, continue, practice, extra, quit.
extern const TitleButton titleButtons[kTitleButtonCount];

// The first button under (x, y): i+1 when the left button was newly pressed (with the click sound),
// else -(i+1); 0 when no button is under the pointer.
int TitleButtonHitTest(int leftFrames, int x, int y);
// The black veil over the title for counter c: the logo fades in and out, the menu fades in.
int TitleVeilOpacity(int c);

// The title's pictures.
void LoadTitleImages(TitleResources& title);
// Runs the scene: 0 when the window was closed, else the clicked button's result 1..6.
int TitleScene();
void DrawTitle();
