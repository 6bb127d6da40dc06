// The game's language: which one the locale, the settings file and the command line choose, the
// English overlay of the data pack (as a folder and as an archive, a missing English file falling
// back to the Japanese one and named once), and the program choosing it from its environment.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/command_line.h"
#include "game/start_question.h"
#include "platform/archive_lookup.h"
#include "platform/archive_table.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/message_box.h"
#include "shell/language.h"
#include "support/archive_fixture.h"
#include "support/test_support.h"

namespace {

TEST(Language, TheFirstLocaleVariableSetDecides) {
  struct Case {
    std::array<std::string, 4> values;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    Language expected;
  };
  const Case cases[] = {
      {{"", "", "", ""}, Language::kEnglish},                      // a bootstrapped system
      {{"", "", "", "C"}, Language::kEnglish},
      {{"", "", "", "POSIX"}, Language::kEnglish},
      {{"", "", "", "ja_JP.UTF-8"}, Language::kJapanese},
      {{"", "", "", "ja"}, Language::kJapanese},
      {{"", "", "", "ja_JP.eucJP@euro"}, Language::kJapanese},
      {{"", "", "", "jam_JM"}, Language::kEnglish},                // Jamaican, not Japanese
      {{"", "", "", "de_DE.UTF-8"}, Language::kEnglish},
      {{"", "", "ja_JP.UTF-8", "en_US.UTF-8"}, Language::kJapanese},  // LC_MESSAGES before LANG
      {{"", "en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"}, Language::kEnglish},  // LC_ALL before both
      {{"ja:en", "en_US.UTF-8", "", ""}, Language::kJapanese},     // LANGUAGE first, its first entry
      {{"en:ja", "", "", "ja_JP.UTF-8"}, Language::kEnglish},
      {{"fr", "", "", "ja_JP.UTF-8"}, Language::kEnglish},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageFromLocale(c.values), c.expected)
        << c.values[0] << " | " << c.values[1] << " | " << c.values[2] << " | " << c.values[3];
  }
}

TEST(Language, TheCommandLineBeatsTheSettingsWhichBeatTheLocale) {
  SettingsFile none;
  SettingsFile english = ParseSettings("language = en\n");
  SettingsFile japanese = ParseSettings("language = ja\n");
  SettingsFile odd = ParseSettings("language = klingon\n");
  EXPECT_EQ(ChooseLanguage("", none, Language::kJapanese), Language::kJapanese);
  EXPECT_EQ(ChooseLanguage("", none, Language::kEnglish), Language::kEnglish);
  EXPECT_EQ(ChooseLanguage("", english, Language::kJapanese), Language::kEnglish);
  EXPECT_EQ(ChooseLanguage("", japanese, Language::kEnglish), Language::kJapanese);
  EXPECT_EQ(ChooseLanguage("ja", english, Language::kEnglish), Language::kJapanese);
  EXPECT_EQ(ChooseLanguage("en", japanese, Language::kJapanese), Language::kEnglish);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ChooseLanguage("", odd, Language::kJapanese), Language::kJapanese);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("klingon"), std::string::npos);
}

TEST(Language, TheCommandLineTakesJaOrEnOnly) {
  const struct {
    std::vector<const char*> args;
    bool ok;
    std::string language;
  } cases[] = {
      {{"suzukumo", "--language", "en"}, true, "en"},
      {{"suzukumo", "--language", "ja"}, true, "ja"},
      {{"suzukumo"}, true, ""},
      {{"suzukumo", "--language", "fr"}, false, ""},
      {{"suzukumo", "--language", "EN"}, false, ""},
      {{"suzukumo", "--language"}, false, ""},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_EQ(ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), line, error), c.ok) << c.args.back();
    if (c.ok) {
      EXPECT_EQ(line.language, c.language);
    }
  }
}

bool IsAscii(const char* text) {
  for (const char* c = text; *c; ++c) {
    if (static_cast<unsigned char>(*c) >= 0x80) return false;
  }
  return true;
}

// The start-up question is asked in the player's language, and in ASCII English where the locale
// shows nothing else: Japanese under the POSIX locale would be a blank box.
TEST(StartQuestion, JapaneseOnlyWhereTheLocaleCanShowIt) {
  const StartQuestion& posix = StartQuestionFor(Language::kJapanese, false);
  const StartQuestion& utf8 = StartQuestionFor(Language::kJapanese, true);
  const StartQuestion& english = StartQuestionFor(Language::kEnglish, true);
  EXPECT_EQ(&posix, &english);
  EXPECT_EQ(&StartQuestionFor(Language::kEnglish, false), &english);
  EXPECT_NE(&utf8, &english);
  EXPECT_EQ(&PlainStartQuestion(), &english);
  for (const char* text : {english.caption, english.text, english.first, english.second, english.third}) {
    EXPECT_TRUE(IsAscii(text)) << text;
  }
  EXPECT_STREQ(english.first, "Full screen");
  EXPECT_STREQ(english.second, "Window");
  EXPECT_STREQ(english.third, "Quit");
  EXPECT_FALSE(IsAscii(utf8.first));
}

TEST(StartQuestion, ThePosixLocaleShowsOnlyAscii) {
  const char* kept = std::getenv("LC_ALL");
  const std::string before = kept ? kept : "";
  setenv("LC_ALL", "C", 1);
  EXPECT_FALSE(LocaleShowsUnicode());
  setenv("LC_ALL", "C.UTF-8", 1);  // always present on Debian
  EXPECT_TRUE(LocaleShowsUnicode());
  if (kept) {
    setenv("LC_ALL", before.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

// A small pack: a picture with words (English version present), a script (no English version) and
// a sound (not language-bound, no English version).
class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(folder.File("dat/Image/Title/Title.png"), "japanese title");
    WriteFile(folder.File("dat/txt/1Map1.txt"), "japanese script");
    WriteFile(folder.File("dat/SE/click.wav"), "click");
    SetDataRoot(folder.path);
  }
  void TearDown() override {
    SetLanguageOverlay("", {});
    ResetFileLayer();
  }
  static std::string Read(const char* path) { return ReadThroughFileLayer(path); }
  static std::string ReadScript(const char* path) {
    const int handle = OpenFile(path);
    if (handle == 0) return "<none>";
    char line[128];
    ReadLine(line, sizeof line, handle);
    CloseFile(handle);
    return line;
  }
  // Reads everything twice, returns what was said on the terminal.
  std::string ReadAllTwice() {
    testing::internal::CaptureStderr();
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(Read("dat\\Image\\Title\\Title.png"), "english title");
      EXPECT_EQ(ReadScript("dat\\txt\\1Map1.txt"), "japanese script");
      EXPECT_EQ(Read("dat\\SE\\click.wav"), "click");
      EXPECT_EQ(Read("dat\\SE\\missing.wav"), "<none>");
    }
    return testing::internal::GetCapturedStderr();
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  ScratchFolder folder;
};

TEST_F(OverlayTest, OffReadsTheJapaneseFilesOnly) {
  WriteFile(folder.File("dat/en/Image/Title/Title.png"), "english title");
  EXPECT_EQ(Read("dat\\Image\\Title\\Title.png"), "japanese title");
  EXPECT_EQ(Read("dat\\en\\Image\\Title\\Title.png"), "english title");  // still reachable by its own path
}

TEST_F(OverlayTest, AFolderOverlayWinsAndAMissingBoundFileIsNamedOnce) {
  WriteFile(folder.File("dat/en/Image/Title/Title.png"), "english title");
  SetLanguageOverlay("en", {"txt\\", "Image\\Title\\Title.png"});
  const std::string said = ReadAllTwice();
  EXPECT_EQ(Count(said, "1Map1.txt"), 1u) << said;
  EXPECT_EQ(Count(said, "click.wav"), 0u) << said;  // not language-bound: no word about it
  EXPECT_EQ(Count(said, "missing.wav"), 0u) << said;
  EXPECT_EQ(Count(said, "Title.png"), 0u) << said;
}

TEST_F(OverlayTest, AnArchivedOverlayWinsAndFallsBackTheSameWay) {
  WriteArchive(folder.File("dat/en.masr"), {{"Image/Title/Title.png", "english title"}});
  SetUseArchives(1);
  SetArchiveKey("Pebble");
  SetLanguageOverlay("en", {"txt\\"});
  const std::string said = ReadAllTwice();
  EXPECT_EQ(Count(said, "1Map1.txt"), 1u) << said;
  EXPECT_EQ(Count(said, "click.wav"), 0u) << said;
}

TEST_F(OverlayTest, TheBoundListsOfTheOverlayNameItsPictures) {
  WriteFile(folder.File("dat/en/Image/words-screens.txt"), "Image\\Title\\Title.png\r\nImage\\Title\\Gone.png\n");
  WriteFile(folder.File("dat/Image/Title/Gone.png"), "japanese only");
  const std::vector<std::string> bound = LanguageBoundFiles();
  EXPECT_EQ(bound, (std::vector<std::string>{"txt\\", "Image\\Title\\Title.png", "Image\\Title\\Gone.png"}));
  SetLanguageOverlay("en", bound);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Read("dat\\Image\\Title\\Gone.png"), "japanese only");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Gone.png"), std::string::npos);
}

// The program picks its language from its environment and its command line; the headless summary
// says which.
TEST(LanguageProgram, TheLocaleTheSettingsAndTheCommandLineChoose) {
  ScratchFolder folder;
  WriteFile(folder.File("data/dat/placeholder"), "");
  WriteFile(folder.File("empty.log"), "");
  const std::string data = folder.path + "/data";
  const std::string game = SUZUKUMO_BINARY;
  auto run = [&](const std::vector<std::string>& env, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless", "--data", data, "--partial-data", "--input", folder.path + "/empty.log"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<std::string> environment = {"HOME=" + folder.path, "SDL_VIDEODRIVER=offscreen",
                                            "SDL_AUDIODRIVER=dummy", "SUZUKUMO_LOCK_FILE=" + folder.path + "/lock"};
    environment.insert(environment.end(), env.begin(), env.end());
    const ProgramRun r = RunProgram(game, args, folder.path, environment);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    return JsonField(r.output, "language");
  };
  EXPECT_EQ(run({}, {}), "\"en\"");
  EXPECT_EQ(run({"LANG=ja_JP.UTF-8"}, {}), "\"ja\"");
  EXPECT_EQ(run({"LANG=ja_JP.UTF-8", "LC_ALL=C"}, {}), "\"en\"");
  EXPECT_EQ(run({"LANG=ja_JP.UTF-8"}, {"--language", "en"}), "\"en\"");
  EXPECT_EQ(run({"LANG=C"}, {"--language", "ja"}), "\"ja\"");
  WriteFile(folder.path + "/settings.txt", "language = ja\n");  // a run with --data keeps it here
  EXPECT_EQ(run({"LANG=C"}, {}), "\"ja\"");
  EXPECT_EQ(run({"LANG=C"}, {"--language", "en"}), "\"en\"");
}

}  // namespace

namespace {

// The start-up question through a stand-in dialog program that answers as zenity does: its exit
// status and, for an extra button, that button's label on standard output.
TEST(StartQuestion, TheDialogProgramsAnswersMeanTheirButtons) {
  const struct {
    const char* script;
    int expected;
  } cases[] = {
      {"exit 0", 1},                        // Full screen (the OK button)
      {"echo Window; exit 1", 0},           // the extra button
      {"exit 1", -1},                       // Quit (the cancel button), Escape, or the box closed
  };
  ScratchFolder folder;
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  const char* display = std::getenv("DISPLAY");
  const std::string keptDisplay = display ? display : "";
  setenv("PATH", (folder.path + ":" + path).c_str(), 1);
  setenv("DISPLAY", ":99", 1);
  for (const auto& c : cases) {
    WriteFile(folder.path + "/zenity", std::string("#!/bin/sh\n") + c.script + "\n");
    ASSERT_EQ(chmod((folder.path + "/zenity").c_str(), 0755), 0);
    EXPECT_EQ(AskThreeWay(PlainStartQuestion(), PlainStartQuestion()), c.expected) << c.script;
  }
  setenv("PATH", path.c_str(), 1);
  if (display) {
    setenv("DISPLAY", keptDisplay.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}


// When neither zenity nor SDL's own box can ask, the game starts in a window and says why zenity
// did not ask; SDL's own report names only its own zenity attempt, not why its box failed.
TEST(StartQuestion, WhenNoBoxCanAskTheMessageNamesTheCause) {
  const struct {
    const char* script;  // the stand-in zenity, or null for none installed
    const char* said;
  } cases[] = {
      {nullptr, "zenity is not installed, and SDL's own box cannot be shown (it needs the X display"},
      {"exit 255", "zenity could not ask (exit status 255), and SDL's own box cannot be shown"},
  };
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  const char* display = std::getenv("DISPLAY");
  const std::string keptDisplay = display ? display : "";
  setenv("DISPLAY", ":64999", 1);  // no such display: SDL's box cannot open
  for (const auto& c : cases) {
    ScratchFolder folder;
    if (c.script) {
      WriteFile(folder.path + "/zenity", std::string("#!/bin/sh\n") + c.script + "\n");
      ASSERT_EQ(chmod((folder.path + "/zenity").c_str(), 0755), 0);
    }
    setenv("PATH", folder.path.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(AskThreeWay(PlainStartQuestion(), PlainStartQuestion()), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    EXPECT_EQ(errors.find("zenity reported error"), std::string::npos) << errors;
  }
  setenv("PATH", path.c_str(), 1);
  if (display) {
    setenv("DISPLAY", keptDisplay.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

}  // namespace
