#pragma once
// Area 5, the forest: heavy spikes in numbers, an enclosed descent, a vertical slider and timed
// bullet fire from fixed points.

struct Player;

void BuildArea5Stage1(int characterType);
void BuildArea5Stage2(int characterType);
void BuildArea5Stage3(int characterType);

void UpdateArea5Stage1(int time, Player& player);
void UpdateArea5Stage3(int time, Player& player);
