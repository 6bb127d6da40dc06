// "config.dat" and the configuration screen: the file's bit fields, the loader's fallbacks, the hit
// areas and sliders, and whole runs of the screen ended by OK, Cancel or closing the window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/config_screen.h"
#include "shell/config.h"
#include "shell/sound_bank.h"
#include "support/scene_run.h"
#include "support/sound_fixture.h"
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

TEST_F(ConfigFileOnDisk, SettingsOutOfRangeAreClampedOnLoad) {
  struct Case {
    Bytes bytes;
    int type, effect, music;
    std::string said;  // the message names the words the file holds
  } cases[] = {
      {{2, 0, 0, 0, 0xBF, 0, 0, 0, 0xBF, 0, 0, 0}, 1, 191, 191, "(control style 2 becomes 1)"},
      {{3, 0, 0, 0, 0xBF, 0, 0, 0, 0xBF, 0, 0, 0}, 1, 191, 191, "(control style 3 becomes 1)"},
      {{0, 0, 0, 0, 0xFF, 0xFF, 0x1F, 0, 0xFF, 0xFF, 0x7F, 0}, 0, 255, 255,
       "(effect volume 2097151 becomes 255, music volume 8388607 becomes 255)"},
      {{1, 0, 0, 0, 0xFF, 0xFF, 0x3F, 0, 0xFF, 0xFF, 0xFF, 0}, 1, 0, 0,
       "(effect volume 4194303 becomes 0, music volume 16777215 becomes 0)"},
      {{1, 0, 0, 0, 0x00, 0x01, 0, 0, 0xFF, 0, 0, 0}, 1, 255, 255, "(effect volume 256 becomes 255)"},
      {{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, 0, 0, 0, "(effect volume 2147483647 becomes 0)"},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    WriteFile(folder.File("config.dat"), AsText(c.bytes));
    ScrambleSettings();
    testing::internal::CaptureStderr();
    LoadConfig();
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.said.empty()) EXPECT_EQ(said, "");
    else EXPECT_NE(said.find(c.said), std::string::npos) << said;
    ExpectApplied(c.type, c.effect, c.music);
    // Reading changes nothing on disk; what OK saves is in range.
    EXPECT_EQ(ReadFile(folder.File("config.dat")), AsText(c.bytes));
    SaveConfig(soundBank.seVolume, soundBank.bgmVolume, controlType);
    EXPECT_EQ(ReadFile(folder.File("config.dat")), AsText(PackConfig({c.type, c.effect, c.music})));
  }
  // Whatever reaches SaveConfig is stored in range too.
  SaveConfig(-5, 9000, 3);
  EXPECT_EQ(ReadFile(folder.File("config.dat")), AsText(PackConfig({1, 0, 255})));
}

TEST_F(ConfigFileOnDisk, ASettingsFileThatCannotBeReadIsLeftAloneForTheWholeRun) {
  for (const OddFileCase& odd : kOddFiles) {
    const std::string path = folder.File("config.dat");
    std::filesystem::remove_all(path);
    MakeOddFile(odd.kind, path);
    const std::string before = DescribePath(path);
    ScrambleSettings();
    testing::internal::CaptureStderr();
    LoadConfig();
    ExpectApplied(0, 191, 191);
    SaveConfig(10, 20, 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(DescribePath(path), before) << odd.name;
    EXPECT_NE(said.find("cannot read config.dat"), std::string::npos) << odd.name << ": " << said;
    EXPECT_EQ(said.find("suzukumo:"), said.rfind("suzukumo:")) << said;  // said once
  }
}

// Hit tests and sliders, with the menu click loaded into its slot so that it can be heard.
class ConfigInput : public SoundFixture {
 protected:
  void SetUp() override {
    StartSound({{"dat/SE/ぽろろん.wav", MonoWav(std::vector<int16_t>(4000, 1000))}});
    ASSERT_GT(soundBank.effectSounds[kSoundClick], 0);
  }
};

TEST_F(ConfigInput, ButtonsAndStyleMarks) {
  struct Case {
    int left, right, x, y;
    int state;
    int style;  // workControlType afterwards; it starts at 2, which no mark shows
    bool click;
  } cases[] = {
      {0, 0, 210, 532, -1, 2, false},  // over OK
      {1, 0, 210, 532, 1, 2, true},
      {2, 0, 210, 532, -1, 2, false},  // held, not newly pressed
      {1, 0, 146, 503, 1, 2, true},    // OK's far corner, just inside
      {1, 0, 145, 532, 0, 2, false},   // the edges are outside
      {0, 0, 210, 562, 0, 2, false},
      {0, 0, 575, 532, -2, 2, false},  // over Cancel
      {1, 0, 575, 532, 2, 2, true},
      {1, 0, 525, 505, 2, 2, true},    // Cancel comes before the style 1 area it overlaps
      {0, 1, 400, 100, 2, 2, true},    // a right click cancels anywhere
      {1, 1, 210, 532, 2, 2, true},    // even over OK
      {0, 2, 400, 100, 0, 2, false},   // a held right button does not
      {1, 0, 525, 390, 0, 0, true},
      {1, 0, 525, 420, 0, 0, true},    // in both areas: style 0 is tested first
      {1, 0, 455, 360, 0, 0, true},    // style 0's corner, inclusive
      {1, 0, 525, 480, 0, 1, true},
      {1, 0, 455, 510, 0, 1, true},    // style 1's corner, inclusive
      {1, 0, 596, 450, 0, 2, false},
      {1, 0, 525, 359, 0, 2, false},
      {0, 0, 525, 390, 0, 2, false},   // hovering a mark chooses nothing
      {2, 0, 525, 450, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " " << c.right << " at " << c.x << "," << c.y);
    ConfigScreen screen;
    screen.workControlType = 2;
    EXPECT_EQ(ConfigButtonHitTest(screen, c.left, c.right, c.x, c.y), c.state);
    EXPECT_EQ(screen.workControlType, c.style);
    EXPECT_EQ(ClickPlayed(), c.click);
  }
}

// The language buttons at the top right: a new press on one chooses its language (with the click
// sound when that changes the choice); anywhere else, and a held button, leave the choice alone.
TEST_F(ConfigInput, LanguageButtons) {
  const struct {
    int left, x, y;
    Language chosen;
    bool click;
  } cases[] = {
      {1, 622, 52, Language::kJapanese, true},
      {1, 722, 52, Language::kEnglish, false},  // already chosen: no sound
      {1, 576, 32, Language::kJapanese, true},  // 日本語's corner, inclusive
      {1, 768, 72, Language::kEnglish, false},  // English's corner
      {1, 575, 52, Language::kEnglish, false},  // just outside
      {1, 672, 52, Language::kEnglish, false},  // between the two buttons
      {1, 622, 73, Language::kEnglish, false},
      {2, 622, 52, Language::kEnglish, false},  // held, not newly pressed
      {0, 622, 52, Language::kEnglish, false},  // hovering
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " at " << c.x << "," << c.y);
    ConfigScreen screen;
    screen.workControlType = 2;
    screen.workLanguage = Language::kEnglish;
    EXPECT_EQ(ConfigButtonHitTest(screen, c.left, 0, c.x, c.y), 0);
    EXPECT_EQ(screen.workLanguage, c.chosen);
    EXPECT_EQ(screen.workControlType, 2);
    EXPECT_EQ(ClickPlayed(), c.click);
  }
}

TEST(ConfigSlider, KnobPositionToVolume) {
  const int cases[][2] = {{0, 0},     {141, 0},   {143, 0},   {144, 0},   {145, 0},   {146, 1},   {147, 1},
                          {400, 128}, {653, 254}, {654, 255}, {655, 255}, {700, 255}, {-300, 0}};
  for (const auto& c : cases) EXPECT_EQ(SliderVolumeAt(c[0]), c[1]) << c[0];
}

TEST(ConfigSlider, GrabDragAndDrop) {
  struct Frame {
    int left, x, y;
    bool music, effect;
    int musicVolume, effectVolume;
  } frames[] = {
      // Music knob at x 344 (volume 100), effect knob at 244 (volume 50).
      {1, 300, 175, false, false, 100, 50},  // beside the knob: nothing
      {2, 334, 155, true, false, 95, 50},    // held over the knob's corner: grabbed, though pressed elsewhere
      {3, 500, 255, true, false, 178, 50},   // 80 pixels below the line: still held
      {4, 520, 256, false, false, 178, 50},  // 81: dropped where it was
      {5, 510, 195, true, false, 183, 50},   // grabbed again at its new place
      {6, 79, 175, false, false, 183, 50},   // left of x 80: dropped
      {7, 80, 175, false, false, 183, 50},   // not over the knob any more
      {8, 500, 175, true, false, 178, 50},
      {9, 100, 175, true, false, 0, 50},     // far left: silent
      {10, 720, 175, true, false, 255, 50},  // far right: full
      {11, 721, 175, false, false, 255, 50},
      {0, 254, 325, false, false, 255, 50},  // released: nothing is grabbed
      {1, 254, 325, false, true, 255, 55},   // the effect knob, the same way
      {2, 254, 175, false, false, 255, 55},  // 150 pixels above its line: dropped
      {1, 264, 345, false, true, 255, 60},
      {0, 400, 345, false, false, 255, 60},
  };
  soundBank = SoundBank{};
  ConfigScreen screen;
  screen.workBgmVolume = 100;
  screen.workSeVolume = 50;
  for (const Frame& f : frames) {
    SCOPED_TRACE(testing::Message() << f.left << " at " << f.x << "," << f.y);
    ConfigSliderInput(screen, f.left, f.x, f.y);
    EXPECT_EQ(screen.draggingBgm, f.music);
    EXPECT_EQ(screen.draggingSe, f.effect);
    EXPECT_EQ(screen.workBgmVolume, f.musicVolume);
    EXPECT_EQ(screen.workSeVolume, f.effectVolume);
    // A held knob is heard at once.
    if (f.music) {
      EXPECT_EQ(soundBank.bgmVolume, f.musicVolume);
    }
    if (f.effect) {
      EXPECT_EQ(soundBank.seVolume, f.effectVolume);
    }
  }
  soundBank = SoundBank{};
}

// Whole runs of the screen. The first 12 frames fade in; then the music knob (at x 344 for the
// volume 100 the run starts with) is dragged to x 300 and let go.
const std::string kFadeInAndDrag = "12 344 175 0 0\n1 344 175 1 0\n1 300 175 1 0\n1 300 175 0 0\n";
const std::string kChooseStyle1 = "1 525 450 1 0\n1 525 450 0 0\n";
const std::string kClickOk = "1 210 532 1 0\n11 210 532 0 0\n";
const std::string kClickCancel = "1 575 532 1 0\n11 575 532 0 0\n";

class ConfigSceneRun : public ::testing::Test {
 protected:
  void TearDown() override {
    soundBank = SoundBank{};
    controlType = 0;
  }
  // Starts from a file holding the entry values.
  void Run(const std::string& log) {
    soundBank = SoundBank{};
    controlType = 0;
    if (!std::filesystem::is_directory(folder.File("config.dat"))) {
      WriteFile(folder.File("config.dat"), AsText(PackConfig(entry)));
    }
    RunSceneHeadless(folder, log, [] {
      LoadConfig();
      return ConfigScene();
    });
    EXPECT_EQ(configScreen, nullptr);
  }
  const ConfigValues entry{0, 80, 100};
  ScratchFolder folder;
};

TEST_F(ConfigSceneRun, CancelAndClosingTheWindowPutTheEntryValuesBackAndSaveNothing) {
  const std::string cases[] = {
      // Cancel, right click or closed window; an OK click after the end of the scene is never read.
      kFadeInAndDrag + kChooseStyle1 + kClickCancel + kClickOk,
      kFadeInAndDrag + kChooseStyle1 + "1 100 100 2 0\n11 100 100 0 0\n" + kClickOk,
      kFadeInAndDrag + kChooseStyle1,
      "5 344 175 0 0\n",  // closed during the fade-in
  };
  for (const std::string& log : cases) {
    SCOPED_TRACE(log);
    Run(log);
    ExpectApplied(0, 80, 100);
    EXPECT_EQ(ReadFile(folder.File("config.dat")), AsText(PackConfig(entry)));
  }
}

TEST_F(ConfigSceneRun, OkKeepsAndSavesTheNewValues) {
  // The style 1 mark, the effect knob (x 304) up to x 400, then OK.
  Run(kFadeInAndDrag + kChooseStyle1 + "1 304 325 1 0\n1 400 325 1 0\n1 400 325 0 0\n" + kClickOk);
  ExpectApplied(1, 128, 78);
  EXPECT_EQ(ReadFile(folder.File("config.dat")), AsText(PackConfig({1, 128, 78})));
}

TEST_F(ConfigSceneRun, OkStillAppliesTheValuesWhenTheFileCannotBeWritten) {
  std::filesystem::remove(folder.File("config.dat"));
  std::filesystem::create_directory(folder.File("config.dat"));
  // The entry values are now the defaults: the music knob stands at x 526.
  Run("12 526 175 0 0\n1 526 175 1 0\n1 300 175 1 0\n1 300 175 0 0\n" + kClickOk);
  ExpectApplied(0, 191, 78);
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("config.dat")));
}

}  // namespace
