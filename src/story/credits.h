#pragma once
// The credits picture after the ending, shown until the player clicks. The ending music plays on.

struct CreditsScreen {
  int creditImage = -1;
  int screenFade = 24;  // 24 black, 0 clear
};

// Exists only while the credits are on screen.
extern CreditsScreen* creditsScreen;

// Returns 0.
int CreditsScene();
void DrawCredits();
