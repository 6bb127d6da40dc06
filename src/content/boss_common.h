#pragma once
// What several boss stages share: the walled arena, the explosions of a defeated boss and the
// player's shot.

struct Actor;
struct Player;

// The walled arena of the cannon bosses (areas 2 and 4): the camera held 150 right and 50 up, the
// four upright walls, the two ceiling bars, the floor and its two ledges, created in that order.
void BuildWalledArena();

// Explosion offsets come from a fixed sequence that every boss stage starts again, so that a
// replay shows the same explosions each time.
void ResetExplosionOffsets();
// A whole number from -60 to 59, the next of the sequence.
int ExplosionOffset();
// A half explosion anchored to the world at (x + ox, y + oy) (oy drawn first), with its sound.
void BossExplosion(double x, double y);
// The same with the offset on each axis drawn in the order x, y.
void BossExplosionXY(double x, double y);

// The player's shot of the boss stages (actor kind 10040): fired when the down key goes down (its
// counter is 1) and the previous shot was fired 900 substeps ago or more. A boss keeps its
// shotCooldown (substeps since the last shot) and the shot it tests against itself (trackedShot).
constexpr int kShotReadyAfter = 900;

// A shot that has flown 900 substeps is no longer tested (it stays in the world).
void ForgetOldShot(int shotCooldown, Actor*& trackedShot);
// Fires when the key went down and the shot is ready: the shot leaves the player's centre at
// `angle`, the player's velocity changes by (recoilX, recoilY), the shot sound plays. True when
// it fired.
bool FirePlayerShot(int& shotCooldown, Actor*& trackedShot, Player& player, double angle, double recoilX,
                    double recoilY);
// The direction of the player's motion, 0 for a player at rest.
double MotionAngle(const Player& player);
// True when the tracked shot touches the target (centres within the sum of the radii).
bool ShotTouches(const Actor* trackedShot, const Actor& target);
// Removes the tracked shot from the world; trackedShot becomes none.
void RemoveTrackedShot(Actor*& trackedShot);
