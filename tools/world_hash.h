#pragma once
// A fingerprint of the moving world: the player, every bar and every actor in list order, the stage
// clock and the camera. Two runs whose fingerprints agree frame by frame played the same game.
#include <cstdint>

struct StageState;

uint64_t WorldHash(const StageState& stage);
