#pragma once
// Area 1, the road: three horizontal runs over a floor of spikes.

struct Player;

void BuildArea1Stage1(int characterType);
void BuildArea1Stage2(int characterType);
void BuildArea1Stage3(int characterType);

void UpdateArea1Stage1(int time, const Player& player);
void UpdateArea1Stage2(int time, const Player& player);
