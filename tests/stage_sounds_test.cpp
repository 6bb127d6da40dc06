// The sounds the ball makes against the terrain.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "platform/sound.h"
#include "shell/camera.h"
#include "shell/sound_bank.h"
#include "stage/block_collision.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "support/test_support.h"

namespace {

constexpr int16_t kBoing = 1000;
constexpr int16_t kThud = 3000;

class BallSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    // One sample each, so that every mixed sample shows only the sounds started since the last one.
    WriteFile(folder.File("dat/SE/ぼよん.wav"), MonoWav(std::vector<int16_t>(1, kBoing)));
    WriteFile(folder.File("dat/SE/ごっ.wav"), MonoWav(std::vector<int16_t>(1, kThud)));
    SetDataRoot(folder.path);
    SoundSystemInit(false);
    soundBank = SoundBank{};
    LoadAllEffects();
    ApplyEffectVolume(255);
    cameraX = cameraY = 0;
    followX = followY = false;
  }
  void TearDown() override {
    RemoveAllBlocks();
    ReleaseSounds();
    SoundSystemEnd();
    SetDataRoot("");
  }
  // Drops the ball onto a level bar of `kind` at `speed` and returns the first sample of the mix.
  int HitSound(int kind, double speed) {
    CreateBlock(0, 0, 0, kind);
    Player player;
    InitPlayer(player, 1);
    player.y = -25.9;
    player.vy = speed;
    PlayerBlockCollisions(player);
    short stereo[2] = {0, 0};
    MixSoundOutput(stereo, 1);
    return stereo[0];
  }
  ScratchFolder folder;
};

TEST_F(BallSounds, HardHitsBoingSpikesThudSoftTouchesAreSilent) {
  EXPECT_EQ(HitSound(1, 2.0), kBoing);   // changes the speed by 3.5 pixels a frame
  RemoveAllBlocks();
  EXPECT_EQ(HitSound(-33, 2.0), kThud);  // a spiked bar
  RemoveAllBlocks();
  EXPECT_EQ(HitSound(1, 0.5), 0);        // 0.5 x 1.75 is below 1
}

}  // namespace
