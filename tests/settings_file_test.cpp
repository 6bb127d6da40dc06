// "settings.txt": parsing and writing the key = value lines, typed reads with their fallbacks, and
// the file kept in the save folder (left alone when unreadable, unknown keys kept on saving).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "shell/settings_file.h"
#include "support/test_support.h"

namespace {

TEST(SettingsFile, ParsesKeyValueLinesSkippingCommentsAndJunk) {
  const SettingsFile file = ParseSettings(
      "# comment\n language = en \r\nno equals sign\n= empty key\nspeed=70\nspeed = 80\nnote = a = b\n");
  // Three, not four: the two speed lines share one entry, and the comment, the line without "="
  // and the empty key are dropped.
  ASSERT_EQ(file.lines.size(), 3u);
  EXPECT_EQ(SettingValue(file, "language", "ja"), "en");
  EXPECT_EQ(SettingValue(file, "speed", ""), "80");  // the last value of a repeated key
  // Only the first "=" separates key from value.
  EXPECT_EQ(SettingValue(file, "note", ""), "a = b");
  EXPECT_EQ(SettingValue(file, "missing", "fallback"), "fallback");
}

TEST(SettingsFile, FormattedTextParsesBackAndValuesStayOneLine) {
  SettingsFile file;
  SetSettingValue(file, "a", "1");
  // Written as it is, the line break would leave "lines" on a line without "=", which parsing
  // drops; a space takes its place.
  SetSettingValue(file, "b", "two\nlines");
  SetSettingValue(file, "a", "3");
  const SettingsFile back = ParseSettings(FormatSettings(file));
  ASSERT_EQ(back.lines.size(), 2u);
  EXPECT_EQ(SettingValue(back, "a", ""), "3");
  EXPECT_EQ(SettingValue(back, "b", ""), "two lines");
}

TEST(SettingsFile, IntegersOutsideTheirRangeOrNotNumbersGiveTheFallback) {
  const SettingsFile file = ParseSettings("ok = 60\nlow = 40\nhigh = 110\nword = fast\nhalf = 7x\nempty =\n");
  EXPECT_EQ(SettingInt(file, "ok", 50, 100, 100), 60);
  for (const char* key : {"low", "high", "word", "half", "empty", "missing"}) {
    // Out-of-range numbers are not clamped: 40 gives the fallback 100, not the lower bound 50.
    EXPECT_EQ(SettingInt(file, key, 50, 100, 100), 100) << key;
  }
}

TEST(SettingsFile, KeptInTheSaveFolderWithUnknownKeysKept) {
  ScratchFolder folder;
  char previous[4096] = {};
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  // The test uses the bare name "settings.txt", so the save folder must be unset for both sides to
  // mean this directory.
  ASSERT_EQ(chdir(folder.path.c_str()), 0);
  LoadSettingsFile();
  EXPECT_TRUE(settingsFile.lines.empty());
  EXPECT_FALSE(std::filesystem::exists("settings.txt")) << "written only when a setting changes";

  WriteFile("settings.txt", "from-a-newer-copy = yes\n");
  // Loading first brings the unknown key into settingsFile, from which the save then writes both
  // keys.
  LoadSettingsFile();
  SetSettingValue(settingsFile, "language", "en");
  SaveSettingsFile();
  // Read before changing back, since the name is relative to the scratch folder.
  const SettingsFile back = ParseSettings(ReadFile("settings.txt"));
  // settingsFile is global; emptying it keeps "en" from reaching later tests.
  settingsFile = SettingsFile{};
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(SettingValue(back, "from-a-newer-copy", ""), "yes");
  EXPECT_EQ(SettingValue(back, "language", ""), "en");
}

}  // namespace
