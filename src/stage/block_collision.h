#pragma once
// The ball against the terrain: spikes hurt, every touched block pushes the ball out and bounces
// it, and seesaws turn from the impacts.

struct Block;
struct Player;

// Once per substep: the player against every block in list order.
void PlayerBlockCollisions(Player& player);
void CollideWithBlock(Player& player, Block& block);
