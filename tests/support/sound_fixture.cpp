/*
 * Starts the sound system over scratch files and clears the global sound state after each test, so
 * that no slot or volume carries over.
 */
#include "support/sound_fixture.h"

#include "platform/files.h"
#include "platform/sound.h"
#include "shell/sound_bank.h"

std::vector<int16_t> Ramp(int from, int count) {
  std::vector<int16_t> samples;
  for (int i = 0; i < count; ++i) samples.push_back(static_cast<int16_t>(from + i));
  return samples;
}

void SoundFixture::StartSound(const std::vector<std::pair<std::string, std::string>>& files, int musicVolume) {
  for (const auto& [path, bytes] : files) WriteFile(folder.File(path), bytes);
  SetDataRoot(folder.path);
  SoundSystemInit(false);
  // The reset comes before the loading, which would otherwise lose its slots.
  soundBank = SoundBank{};
  soundBank.bgmVolume = musicVolume;
  LoadAllEffects();
}

void SoundFixture::TearDown() {
  // Sounds are released while the sound system still runs and soundBank still holds their handles.
  ReleaseSounds();
  SoundSystemEnd();
  SetDataRoot("");
  soundBank = SoundBank{};
  jetToneSlot = -1;
}

bool SoundFixture::ClickPlayed() {
  const bool playing = IsSoundPlaying(soundBank.effectSounds[kSoundClick]) == 1;
  StopSound(soundBank.effectSounds[kSoundClick]);
  return playing;
}
