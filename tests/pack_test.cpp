// Checks of the built data pack through the game's own loaders: every sound the catalogue opens
// decodes, the music plays through its joins without gaps or jumps, and every line of dialogue fits
// the talk window when drawn with the game's font.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "shell/sound_bank.h"
#include "support/test_support.h"

namespace {

// Frames per second of the pack's music. Every length below is counted in frames, so 40 seconds is
// 1764000 of them.
constexpr int kRate = 44100;

// Frames of a 16-bit stereo WAV of the pack, from its data chunk.
long WavFrames(const std::string& path) {
  const std::string bytes = ReadFile(path);
  // The chunks start after the 12-byte RIFF/WAVE header. Each has a 4-byte name and a 4-byte
  // little-endian size, and an odd size is followed by one pad byte that the size leaves out. Two
  // channels of 16 bits make 4 bytes a frame. A file without a data chunk gives 0.
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = static_cast<uint8_t>(bytes[at + 4]) | static_cast<uint8_t>(bytes[at + 5]) << 8 |
                          static_cast<uint8_t>(bytes[at + 6]) << 16 |
                          static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 7])) << 24;
    if (bytes.compare(at, 4, "data") == 0) return static_cast<long>(size / 4);
    at += 8 + size + (size & 1);
  }
  return 0;
}

// The sound bank is a global, so it is emptied for each test: handles left from an earlier one
// would pass for loaded sounds.
class Pack : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDataRoot(SUZUKUMO_PACK_DATA);
    SoundSystemInit(false);
    soundBank = SoundBank{};
  }
  void TearDown() override {
    ReleaseSounds();
    SoundSystemEnd();
    SetDataRoot("");
  }
  static std::string PackFile(const std::string& relative) { return std::string(SUZUKUMO_PACK_DATA) + "/" + relative; }
};

}  // namespace

TEST_F(Pack, EverySoundOfTheCatalogueLoads) {
  LoadAllEffects();
  for (int slot = 0; slot < kEffectSlotCount; ++slot) {
    // Slot 20 has no sound of its own: it must share the handle of slot 19. Slots without a file
    // name are passed over.
    if (slot == 20) {
      EXPECT_EQ(soundBank.effectSounds[20], soundBank.effectSounds[19]);
    } else if (EffectFileName(slot)) {
      EXPECT_GT(soundBank.effectSounds[slot], 0) << EffectFileName(slot);
    }
  }
  for (int id = 0; id < kMusicCount; ++id) {
    LoadMusic(id);
    EXPECT_GT(soundBank.musicTracks[id], 0) << "track " << id;
  }
}

TEST_F(Pack, MusicRunsThroughItsJoinsWithoutGapsOrJumps) {
  const struct {
    int id;
    const char* intro;
    const char* loop;
  } tracks[] = {{kMusicOpening, nullptr, "OP.wav"},     {kMusicMap, nullptr, "Map.wav"},
                {kMusicStage, "Stage_a.wav", "Stage_b.wav"}, {kMusicBoss, "Boss_a.wav", "Boss_b.wav"},
                {kMusicEnding, "ED_a.wav", "ED_b.wav"}};
  soundBank.bgmVolume = 255;
  for (const auto& track : tracks) {
    const long intro = track.intro ? WavFrames(PackFile(std::string("dat/BGM/") + track.intro)) : 0;
    const long loop = WavFrames(PackFile(std::string("dat/BGM/") + track.loop));
    ASSERT_GE(loop, 40L * kRate) << track.loop << ": a loop lasts at least 40 seconds";
    // The end of the intro and of two loop passes. The buffer runs one second further, so the
    // second return to the loop's start is heard too. Without an intro the first join is frame 0,
    // where nothing precedes the music.
    const std::vector<long> joins = {intro, intro + loop, intro + 2 * loop};
    std::vector<short> out(static_cast<size_t>(intro + 2 * loop + kRate) * 2);
    StartMusic(track.id);
    MixSoundOutput(out.data(), static_cast<int>(out.size() / 2));
    StopMusic();

    // The largest step between neighbouring samples away from the joins is what the music itself does.
    int largestStep = 0;
    long silentRun = 0, longestSilence = 0;
    // Samples alternate left and right, so the neighbour in the same channel is two back.
    for (size_t i = 2; i < out.size(); ++i) {
      const long frame = static_cast<long>(i / 2);
      const bool nearJoin = std::any_of(joins.begin(), joins.end(), [&](long j) { return std::labs(frame - j) < 2; });
      if (!nearJoin) largestStep = std::max(largestStep, std::abs(out[i] - out[i - 2]));
      // The run counts samples of both channels; half of it is its length in frames.
      silentRun = std::abs(out[i]) < 8 ? silentRun + 1 : 0;
      longestSilence = std::max(longestSilence, silentRun / 2);
    }
    for (long join : joins) {
      // These are the three frames that the scan above left out of largestStep, so a click at a
      // join cannot raise the limit it is measured against.
      for (long frame = join - 1; frame <= join + 1; ++frame) {
        for (int channel = 0; channel < 2; ++channel) {
          const size_t i = static_cast<size_t>(frame) * 2 + channel;
          if (frame < 1 || i >= out.size()) continue;
          EXPECT_LE(std::abs(out[i] - out[i - 2]), largestStep) << track.loop << " join at frame " << join;
        }
      }
    }
    // 13230 frames, or 0.3 seconds.
    EXPECT_LT(longestSilence, kRate * 3 / 10) << track.loop << ": a silent gap";
  }
}

TEST_F(Pack, EveryDialogueLineFitsTheTalkWindowInTheGamesFont) {
  ScratchFolder folder;
  UseHeadlessPlatform(folder.path);
  ASSERT_EQ(PlatformInit(), 0);
  SetDataRoot(SUZUKUMO_PACK_DATA);
  SetFontName("ＭＳ Ｐ明朝", -1);
  SetFontType(2);
  SetFontSize(24);
  SetFontThickness(6);
  std::vector<std::string> scripts;
  if (DIR* folderOfScripts = opendir(PackFile("dat/txt").c_str())) {
    while (dirent* entry = readdir(folderOfScripts)) {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) scripts.push_back(name);
    }
    closedir(folderOfScripts);
  }
  // A folder that cannot be opened leaves the list empty, and the loop below would then pass
  // without measuring a line.
  EXPECT_GE(scripts.size(), 146u);
  int widest = 0;
  for (const std::string& name : scripts) {
    const int handle = OpenFile(("dat\\txt\\" + name).c_str());
    ASSERT_GT(handle, 0) << name;
    char line[128];
    int number = 0;
    while (ReadLine(line, sizeof line, handle) >= 0) {
      ++number;
      // Lines that start with '<' are not measured but still counted, so the number reported is
      // the line's place in the script.
      if (line[0] == '<') continue;
      const int width = MeasureText(ShiftJisToUtf8(line).c_str(), -1);
      widest = std::max(widest, width);
      // The text starts at x 223; the window's inner edge is at about 780.
      EXPECT_LE(width, 557) << name << " line " << number;
    }
    CloseFile(handle);
  }
  // Shows that text was really measured: widths of 0 would satisfy every limit above.
  EXPECT_GT(widest, 100);
  PlatformEnd();
}
