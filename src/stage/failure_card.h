#pragma once
// The short card over a failed stage: its title and, in the story, the points the failure costs.

struct StageState;

// What a failure takes off the story score (never below zero).
constexpr int kFailurePoints = 2000;

struct FailureCard {
  bool shown = false;
  int pointsLost = -1;  // -1 in practice, where the score does not count
};

void DrawFailureCard(StageState& stage);
