#pragma once
// Tests of what sounds: the sound system without a device, over a scratch data folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

// `count` samples rising by one from `from`, so that every sample tells where in its track it is.
std::vector<int16_t> Ramp(int from, int count);

class SoundFixture : public ::testing::Test {
 protected:
  // Writes the files (path under the folder, bytes), starts the sound system without a device, sets
  // the music volume and loads every effect slot.
  void StartSound(const std::vector<std::pair<std::string, std::string>>& files, int musicVolume = 191);
  void TearDown() override;
  // Whether the menu click is sounding; it is stopped, so that the next check starts from silence.
  bool ClickPlayed();
  ScratchFolder folder;
};
