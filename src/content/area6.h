#pragma once
// Area 6, the bamboo grove: floors that hurt more, bullet ports, a seesaw, stacked crates, and a
// wall of large bullets to outrun.

struct Player;

void BuildArea6Stage1(int characterType);
void BuildArea6Stage2(int characterType);
void BuildArea6Stage3(int characterType);

void UpdateArea6Stage1(int time, Player& player);
void UpdateArea6Stage2(int time, Player& player);
void UpdateArea6Stage3(int time, Player& player);
