// "config.dat": the file's bit fields and the loader's fallbacks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/config.h"
#include "frontend/sound_bank.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

const Bytes kDefaultFile = {0x00, 0, 0, 0, 0xBF, 0, 0, 0, 0xBF, 0, 0, 0};

void ExpectValues(const ConfigValues& values, int type, int effect, int music) {
  EXPECT_EQ(values.controlType, type);
  EXPECT_EQ(values.effectVolume, effect);
  EXPECT_EQ(values.musicVolume, music);
}

void ExpectApplied(int type, int effect, int music) {
  EXPECT_EQ(controlType, type);
  EXPECT_EQ(soundBank.seVolume, effect);
  EXPECT_EQ(soundBank.bgmVolume, music);
}

// Some settings other than the defaults, so that a loader that applies nothing is seen.
void ScrambleSettings() {
  soundBank = SoundBank{};
  soundBank.seVolume = 7;
  soundBank.bgmVolume = 9;
  controlType = 3;
}

TEST(ConfigFile, FieldsPackLittleEndianAndReadBackAsTheirWidthsAllow) {
  struct Case {
    ConfigValues written;
    Bytes bytes;
    ConfigValues read;
  } cases[] = {
      {{}, kDefaultFile, {0, 191, 191}},
      {{1, 255, 0}, {1, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0}, {1, 255, 0}},
      {{3, 300, 70000}, {3, 0, 0, 0, 0x2C, 1, 0, 0, 0x70, 0x11, 1, 0}, {3, 300, 70000}},  // used as read
      {{2, -1, -1}, {2, 0, 0, 0, 0xFF, 0xFF, 0x3F, 0, 0xFF, 0xFF, 0xFF, 0}, {2, -1, -1}},
      // Too wide for the fields: the high bits are cut off and the sign bit decides.
      {{7, 0x200000, 0x800000}, {3, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0x80, 0}, {3, -0x200000, -0x800000}},
      {{4, 0x400000 + 5, 0x1000000 - 2}, {0, 0, 0, 0, 5, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0}, {0, 5, -2}},
  };
  for (const Case& c : cases) {
    const Bytes packed = PackConfig(c.written);
    EXPECT_EQ(packed, c.bytes) << c.written.effectVolume;
    ExpectValues(UnpackConfig(packed), c.read.controlType, c.read.effectVolume, c.read.musicVolume);
  }
}

TEST(ConfigFile, ReservedBitsAreIgnoredAndShortFilesKeepTheRestOfTheDefaults) {
  struct Case {
    Bytes bytes;
    int type, effect, music;
  } cases[] = {
      {{0xFC, 0xFF, 0xFF, 0xFF, 0x40, 0, 0xC0, 0xFF, 0x20, 0, 0, 0xFF}, 0, 64, 32},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 3, -1, -1},
      {{}, 0, 191, 191},
      {{1}, 1, 191, 191},
      {{2, 0, 0, 0}, 2, 191, 191},
      {{1, 0, 0, 0, 0x10}, 1, 0x10, 191},  // the missing bytes of a cut word are the defaults' zeros
      {{1, 0, 0, 0, 0x10, 0, 0, 0, 0x33, 0}, 1, 0x10, 0x33},
      {{3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 9, 9, 9, 9}, 3, 1, 2},  // only the first 12 bytes count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    ExpectValues(UnpackConfig(c.bytes), c.type, c.effect, c.music);
  }
}

// Loading and saving in a scratch working directory.
class ConfigFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.path.c_str()), 0);
    ScrambleSettings();
  }
  void TearDown() override {
    ASSERT_EQ(chdir(previous), 0);
    soundBank = SoundBank{};
    controlType = 0;
  }
  ScratchFolder folder;
  char previous[4096] = {};
};

TEST_F(ConfigFileOnDisk, AFreshStartWritesTheDefaultFileAndAppliesIt) {
  LoadConfig();
  ExpectApplied(0, 191, 191);
  EXPECT_EQ(ReadFile(folder.File("config.dat")), AsText(kDefaultFile));
  EXPECT_FALSE(std::filesystem::exists(folder.File("config.dat.new")));
}

TEST_F(ConfigFileOnDisk, AShortFileIsUsedAsFarAsItGoesAndLeftAsItIs) {
  const Bytes shortFile = {1, 0, 0, 0, 40, 0, 0, 0};
  WriteFile(folder.File("config.dat"), AsText(shortFile));
  LoadConfig();
  ExpectApplied(1, 40, 191);
  EXPECT_EQ(ReadFile(folder.File("config.dat")), AsText(shortFile));
}

TEST_F(ConfigFileOnDisk, SavedSettingsAreWhatTheNextStartReads) {
  SaveConfig(12, 250, 1);
  EXPECT_EQ(ReadFile(folder.File("config.dat")), AsText(PackConfig({1, 12, 250})));
  ScrambleSettings();
  LoadConfig();
  ExpectApplied(1, 12, 250);
}

TEST_F(ConfigFileOnDisk, WhenNoFileCanBeWrittenTheSettingsStillApply) {
  // A folder in the file's place: it can be neither read nor replaced.
  std::filesystem::create_directory(folder.File("config.dat"));
  LoadConfig();
  ExpectApplied(0, 191, 191);
  SaveConfig(1, 2, 1);
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("config.dat")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("config.dat.new")));
}

}  // namespace
