#pragma once
// Area 3, the lake: runs over water with fish, and a flooded maze.

struct Player;

// The swimming aid of every area 3 script: below the line, the tenth frame of holding the bottom
// jet kicks the player upwards.
void SwimKick(Player& player, double line);

void BuildArea3Stage1(int characterType);
void BuildArea3Stage2(int characterType);
void BuildArea3Stage3(int characterType);

void UpdateArea3Stage1(int time, Player& player);
void UpdateArea3Stage2(int time, Player& player);
void UpdateArea3Stage3(int time, Player& player);
