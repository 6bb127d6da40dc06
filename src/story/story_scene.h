#pragma once
// The story scene before each area: the map, the talk frame and the area's script read page by
// page. Area 9 is the ending, followed by the credits.
#include "story/dialogue.h"

struct StoryScreen {
  int mapImage = -1;
  int frameImage = -1;
  TalkPage talk;
  int screenFade = 12;  // 12 black, 0 clear
};

// Exists only while a story scene is on screen.
extern StoryScreen* storyScreen;

// Area 1..8 opens that area, 9 is the ending; route 0..3. Returns 0.
int StoryScene(int area, int route);
void DrawStory();
