#pragma once
// The story run in progress: where it stands and its score. Stage results change the score.

// The area number of the ending, after the last boss.
constexpr int kEndingArea = 9;

struct StoryProgress {
  int area = 0;       // 1..8 while playing, 9 after the last boss
  int stage = 0;      // 0: the area's story scene comes first; 1..4 the stage to play
  int character = 0;  // route 0..3
  int score = 0;
};

extern StoryProgress storyProgress;
