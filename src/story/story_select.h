#pragma once
// Story select: four panels, one per route, offered once the game has been finished. Before that a
// new story always takes route 0.

struct StorySelectScreen {
  int backgroundImage = -1;
  int hoveredPanel = -1;  // panel under the pointer, -1 none
  int screenFade = 12;
};

// Exists only while story select is on screen.
extern StorySelectScreen* storySelectScreen;

// The panel containing (x, y), -1 for none. Panel index is 2 x row + column; borders miss.
int StorySelectPanelAt(int x, int y);
// The route a panel stands for: 2 x column + row.
int StorySelectRouteOf(int panel);
// One frame's decision: -10 nothing yet, -1 cancel, 0..3 the chosen route.
int StorySelectInput();

// The chosen route 0..3, or -1 when the player backs out.
int StorySelectScene();
void DrawStorySelect();
