#pragma once
// Every frame of a stage: background, world sprites, the head-up display, the talk window, the
// results panel, the fade veil and the pointer.

struct StageState;
struct Player;

void LoadBackgrounds();
int BackgroundImageOf(int area);

// The numeral of 1 to 10 for the area and stage display; empty for other values.
const char* KanjiNumeral(int value);

void DrawStage();
void DrawHud(StageState& stage);
void DrawBars(const Player& player);
void DrawResultsPanel(StageState& stage);
