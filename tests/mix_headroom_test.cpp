// The game's mix never clips: the loudest moment of a boss fight (the boss music with every effect
// of a hit sounding at once, at the default volumes) keeps every sample under full scale, and the
// music that plays alone keeps its level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/sound.h"
#include "shell/sound_bank.h"
#include "support/sound_fixture.h"
#include "support/test_support.h"

namespace {

std::vector<short> MixFrames(int frames) {
  std::vector<short> stereo(static_cast<size_t>(frames) * 2);
  MixSoundOutput(stereo.data(), frames);
  return stereo;
}

long Clipped(const std::vector<short>& samples) {
  return std::count_if(samples.begin(), samples.end(), [](short s) { return s >= 32767 || s <= -32768; });
}

class MixHeadroom : public SoundFixture {
 protected:
  void SetUp() override {
    const std::string pack = std::string(SUZUKUMO_PACK_DATA) + "/dat/";
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : {"BGM/Boss_a.wav", "BGM/Boss_b.wav"}) files.emplace_back(std::string("dat/") + name, ReadFile(pack + name));
    for (int slot = 0; slot < kEffectSlotCount; ++slot) {
      if (const char* name = EffectFileName(slot)) {
        files.emplace_back(std::string("dat/SE/") + name, ReadFile(pack + "SE/" + name));
      }
    }
    StartSound(files);
    ApplyEffectVolume(191);
    ApplyMusicVolume(191);
  }

  // The boss music from its start; after `seconds` every effect of a hit starts together (the boom
  // of the hit, the small explosion, the shot, the crack, the thud and the jet tone, twice each as
  // the buffers allow), and the next second and a half is returned.
  std::vector<short> LoudestMoment(int seconds) {
    StartMusic(kMusicBoss);
    MixFrames(seconds * 44100);
    for (int round = 0; round < 2; ++round) {
      for (const int slot : {int{kSoundBoom}, int{kSoundSmallExplosion}, int{kSoundWhoosh}, int{kSoundPop}, int{kSoundThud}, 3}) PlayEffect(slot);
    }
    std::vector<short> moment = MixFrames(44100 * 3 / 2);
    StopMusic();
    MixFrames(44100);  // the effects die away
    return moment;
  }
};

TEST_F(MixHeadroom, TheLoudestMomentOfABossFightClipsNoSample) {
  SetMixLimiter(false);
  const long rawClips = Clipped(LoudestMoment(15));
  SetMixLimiter(true);
  const std::vector<short> limited = LoudestMoment(15);
  EXPECT_EQ(Clipped(limited), 0);
  // The same moment without the limiter does clip: the check above is not vacuous.
  EXPECT_GT(rawClips, 0);
  const short peak = *std::max_element(limited.begin(), limited.end(), [](short a, short b) {
    return std::abs(a) < std::abs(b);
  });
  EXPECT_LE(std::abs(peak), static_cast<int>(0.89f * 32767.0f) + 1);
  // For the record of a run: how much the same moment clips without the limiter, and its peak with it.
  RecordProperty("clippedWithoutLimiter", static_cast<int>(rawClips));
  RecordProperty("peakWithLimiter", std::abs(peak));
}

TEST_F(MixHeadroom, MusicAloneKeepsItsLevel) {
  SetMixLimiter(false);
  StartMusic(kMusicBoss);
  const std::vector<short> raw = MixFrames(20 * 44100);
  StopMusic();
  SetMixLimiter(true);
  StartMusic(kMusicBoss);
  const std::vector<short> limited = MixFrames(20 * 44100);
  StopMusic();
  EXPECT_TRUE(raw == limited);
}

}  // namespace
