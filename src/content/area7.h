#pragma once
// Area 7, the cliff climb: wind zones, a tall shaft climbed upwards, frame bars that hurt more,
// and a spiked corridor in which the player floats.

struct Player;

void BuildArea7Stage1(int characterType);
void BuildArea7Stage2(int characterType);
void BuildArea7Stage3(int characterType);

// mode is the practice flag: the lift is gentler in practice.
void UpdateArea7Stage3(int mode, int time, Player& player);
