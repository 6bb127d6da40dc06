#pragma once
// Every frame of a stage: background, world sprites, the head-up display, the talk window, the
// results panel, the fade veil and the pointer.

struct StageState;
struct Player;

// The area backgrounds are decoded one at a time, when a stage of the area is set up. Forgetting
// them is for a new start of the platform, which has let go of every picture.
void ForgetBackgrounds();
int BackgroundImageOf(int area);

// The numeral of 1 to 10 for the area and stage display (kanji in Japanese, digits in English);
// empty for other values.
const char* HudNumeral(int value);

// Sets the font size only when it changes (the stage remembers the last size it set).
void UseStageFontSize(StageState& stage, int size);

void DrawStage();
void DrawHud(StageState& stage);
void DrawBars(const Player& player);
void DrawResultsPanel(StageState& stage);
