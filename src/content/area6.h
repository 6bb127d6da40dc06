#pragma once
// Area 6, the bamboo grove: floors that hurt more, bullet ports, a seesaw, stacked crates, and a
// wall of large bullets to outrun.

struct Player;

// The floors of the runs hurt more than the rest of the frame.
constexpr int kArea6FloorDamage = 16;
// Stage 3's wall: large bullets, one above the other, the full height of the stage.
constexpr int kActorLargeBullet = 19;
constexpr int kArea6WallBullets = 19;

void BuildArea6Stage1(int characterType);
void BuildArea6Stage2(int characterType);
void BuildArea6Stage3(int characterType);

void UpdateArea6Stage1(int time, Player& player);
void UpdateArea6Stage2(int time, Player& player);
void UpdateArea6Stage3(int time, Player& player);
