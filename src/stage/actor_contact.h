#pragma once
// What touching an actor does to the player: sweets score, bullets and bombs knock back and hurt,
// fish and bosses are bounced off, crates are solid, water slows, wind lifts, a goal clears.

struct Actor;
struct Player;

// Once per substep for every actor. -1: the actor is to be removed at once; 0 no contact; 1 otherwise.
int UpdateActorContact(Actor& actor, Player& player);
int BounceOffActor(Player& player, const Actor& actor);
int CollideWithCrate(Player& player, const Actor& crate);
