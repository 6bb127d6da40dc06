#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "shell/sound_bank.h"
#include "support/sound_fixture.h"
#include "support/test_support.h"

namespace {

// The left channel of the next frames of the mix.
std::vector<int> Mix(int frames) {
  std::vector<short> stereo(static_cast<size_t>(frames) * 2);
  MixSoundOutput(stereo.data(), frames);
  std::vector<int> left;
  for (int i = 0; i < frames; ++i) left.push_back(stereo[static_cast<size_t>(i) * 2]);
  return left;
}

class SoundBankTest : public SoundFixture {
 protected:
  void SetUp() override {
    StartSound({{"dat/BGM/OP.wav", MonoWav(Ramp(1000, 1000))},
                {"dat/BGM/Stage_a.wav", MonoWav({5, 5, 5})},
                {"dat/BGM/Stage_b.wav", MonoWav({100, 101})},
                // The clear jingle is looked for under its usual name; a WAV inside is fine for the loader.
                {"dat/SE/MouActFin2.mp3", MonoWav(std::vector<int16_t>(4000, 3000))},
                {"dat/SE/ShakC.wav", MonoWav(std::vector<int16_t>(4000, 2000))}},
               255);
  }
};

}  // namespace

TEST_F(SoundBankTest, TheCurrentTrackContinuesAndAnotherStartsFromItsBeginning) {
  StartMusic(kMusicOpening);
  EXPECT_EQ(Mix(10).front(), 1000);
  StartMusic(kMusicOpening);  // already current: it keeps playing
  EXPECT_EQ(Mix(1).front(), 1010);
  StartMusic(kMusicStage);  // intro once, then the loop over and over
  EXPECT_EQ(Mix(9), (std::vector<int>{5, 5, 5, 100, 101, 100, 101, 100, 101}));
  EXPECT_EQ(soundBank.currentMusic, kMusicStage);
  StartMusic(kMusicOpening);  // back from another track: from the beginning
  EXPECT_EQ(Mix(1).front(), 1000);
  StopMusic();
  EXPECT_EQ(soundBank.currentMusic, -1);
  EXPECT_EQ(Mix(4), (std::vector<int>{0, 0, 0, 0}));
  StopMusic();  // nothing playing: harmless
}

TEST_F(SoundBankTest, MissingTracksStaySilentAndAreTriedAgain) {
  StartMusic(kMusicBoss);
  EXPECT_EQ(soundBank.currentMusic, kMusicBoss);
  EXPECT_EQ(soundBank.musicTracks[kMusicBoss], -1);
  EXPECT_EQ(Mix(4), (std::vector<int>{0, 0, 0, 0}));
  WriteFile(folder.File("dat/BGM/Boss_a.wav"), MonoWav({7}));
  WriteFile(folder.File("dat/BGM/Boss_b.wav"), MonoWav({8}));
  StopMusic();
  StartMusic(kMusicBoss);
  EXPECT_GT(soundBank.musicTracks[kMusicBoss], 0);
  EXPECT_EQ(Mix(3), (std::vector<int>{7, 8, 8}));
}

TEST_F(SoundBankTest, BothClearJinglesAreOneSoundAndFollowTheEffectVolume) {
  EXPECT_GT(soundBank.effectSounds[19], 0);
  EXPECT_EQ(soundBank.effectSounds[20], soundBank.effectSounds[19]);
  EXPECT_EQ(EffectFileName(1), nullptr);
  EXPECT_STREQ(EffectFileName(21), "けいこく.wav");  // the clock's warning
  ApplyEffectVolume(0);
  PlayEffect(20);
  EXPECT_EQ(Mix(2), (std::vector<int>{0, 0}));
  ApplyEffectVolume(255);
  EXPECT_EQ(Mix(1).front(), 3000);  // the same voice, now at full volume
  PlayEffect(-1);  // out of range: ignored
  PlayEffect(23);
}

TEST_F(SoundBankTest, StopEffectSlotStopsOnlyTheJetToneNamed) {
  ApplyEffectVolume(255);
  PlayEffect(3);
  jetToneSlot = -1;
  StopEffectSlot();
  EXPECT_EQ(Mix(1).front(), 2000);
  jetToneSlot = 3;
  StopEffectSlot();
  EXPECT_EQ(Mix(1).front(), 0);
}
