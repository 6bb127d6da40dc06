#pragma once
// The practice menu: replay any stage already reached with any character already unlocked. A failed
// stage restarts at once; a cleared or quit one comes back to the menu with the choices kept.

struct PracticeScreen {
  int areaHighlightImage = -1;
  int areaSelectedImage = -1;
  int characterHighlightImage = -1;
  int characterSelectedImage = -1;
  int buttonHighlightImage = -1;
  int reached = 1;  // maxProgress at entry, at least 1
  int screenFade = 12;
  int selectedArea = 1;
  int selectedStage = 1;
  int selectedCharacter = 1;
  int areaHover = 0;  // rows under the pointer, 1-based, 0 none
  int stageHover = 0;
  int characterHover = 0;
  bool startHover = false;
  bool backHover = false;
};

// Exists only while the practice menu is open (also during its stages).
extern PracticeScreen* practiceScreen;
// The menu's background, loaded once at start-up.
extern int practiceBackground;
void LoadPracticeImages();

// What `reached` (a stage index, (area - 1) x 4 + stage) unlocks.
int PracticeAreaCount(int reached);
int PracticeStageCount(int reached, int area);
int PracticeCharacterCount(int progress);

// One frame of the menu: 0 nothing decided, 1 start, -1 back.
int PracticeInput();

// Runs the menu until the player goes back; returns 0, the title.
int PracticeScene();
void DrawPractice();
