#pragma once
// Area 2, the cliff: three descents down a shaft, the camera following vertically only.

struct Player;

void BuildArea2Stage1(int characterType);
void BuildArea2Stage2(int characterType);
void BuildArea2Stage3(int characterType);

void UpdateArea2Stage1(int time, Player& player);
void UpdateArea2Stage2(int time, Player& player);
void UpdateArea2Stage3(int time, Player& player);
