#pragma once
// Area 8, the summit: springy and short platforms, upright platforms turned into place, an
// enclosed ascent and bombs lobbed from outside the screen.

struct Player;

void BuildArea8Stage1(int characterType);
void BuildArea8Stage2(int characterType);
void BuildArea8Stage3(int characterType);

void UpdateArea8Stage1(int time, Player& player);
void UpdateArea8Stage2(int time, Player& player);
