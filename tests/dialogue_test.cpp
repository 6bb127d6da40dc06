#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/images.h"
#include "platform/png_decode.h"
#include "platform/run_options.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "platform/text.h"
#include "story/dialogue.h"
#include "story/portraits.h"
#include "story/stage_talk.h"
#include "support/test_support.h"

namespace {

// What a page shows: portrait, name and the four lines.
struct Shown {
  int faceId = -1;
  std::string name;
  std::array<std::string, 4> lines;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
  *out << "{face " << shown.faceId << ", name \"" << shown.name << "\", lines";
  for (const std::string& line : shown.lines) *out << " \"" << line << "\"";
  *out << "}";
}

Shown ShownBy(const TalkPage& page) {
  return {page.faceId, page.speakerName, {page.lines[0], page.lines[1], page.lines[2], page.lines[3]}};
}

// A folder that stands for the data root, for scripts written by the tests.
class DialogueScripts : public ::testing::Test {
 protected:
  void SetUp() override { SetDataRoot(folder.path); }
  void TearDown() override { SetDataRoot(""); }

  // Writes UTF-8 lines as a Shift-JIS script with CR LF line ends, as the game's scripts are built.
  void WriteScript(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += Utf8ToShiftJis(line) + "\r\n";
    WriteFile(folder.File("dat/txt/" + name), text);
  }

  ScratchFolder folder;
};

// Every page up to the end of the script. The advance that ends the talk must leave the page as it was.
std::vector<Shown> ReadAllPages(TalkPage& page) {
  std::vector<Shown> pages;
  while (pages.size() < 20 && LoadNextPage(page) == 0) pages.push_back(ShownBy(page));
  if (!pages.empty()) {
    EXPECT_EQ(ShownBy(page), pages.back()) << "the ending advance changed the page";
  }
  EXPECT_EQ(LoadNextPage(page), 1) << "a finished script gave another page";
  return pages;
}

struct ScriptCase {
  const char* what;
  std::vector<std::string> script;
  int startFace;
  std::string startName;
  std::vector<Shown> pages;
};

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace

TEST_F(DialogueScripts, PagesSpeakersAndPortraits) {
  const std::vector<ScriptCase> cases = {
      {"five lines under the elder make two pages",
       {"<長老>", "A", "B", "C", "D", "E"}, -1, "",
       {{20, "長老", {"A", "B", "C", "D"}}, {20, "長老", {"E", "", "", ""}}}},
      {"a tag after text closes a short page; it applies on the next one",
       {"A", "<敵>", "B"}, 0, "鈴雲一",
       {{0, "鈴雲一", {"A", "", "", ""}}, {30, "敵忍者", {"B", "", "", ""}}}},
      {"tags opening a page all apply before its text",
       {"<はじめちゃん>", "<Empty>", "A"}, 20, "長老",
       {{-1, "", {"A", "", "", ""}}}},
      {"a name outside the keywords keeps the portrait",
       {"<長老焦り>", "A", "<ミケ>", "B"}, -1, "",
       {{22, "長老", {"A", "", "", ""}}, {22, "ミケ", {"B", "", "", ""}}}},
      {"an unclosed tag changes nothing but still opens and closes pages",
       {"<敵", "A", "<長老", "B"}, 0, "鈴雲一",
       {{0, "鈴雲一", {"A", "", "", ""}}, {0, "鈴雲一", {"B", "", "", ""}}}},
      {"an empty tag changes nothing; text after the closing bracket is ignored",
       {"<>", "A", "<敵>ここは読まない", "B"}, 20, "長老",
       {{20, "長老", {"A", "", "", ""}}, {30, "敵忍者", {"B", "", "", ""}}}},
      {"a keyword must match the whole tag text",
       {"<長老さま>", "A", "<はじめ>", "B"}, 3, "鈴雲一",
       {{3, "長老さま", {"A", "", "", ""}}, {3, "はじめ", {"B", "", "", ""}}}},
      {"an empty text line takes a slot",
       {"<長老>", "A", "", "B", "C", "D"}, -1, "",
       {{20, "長老", {"A", "", "B", "C"}}, {20, "長老", {"D", "", "", ""}}}},
      {"a tag after text at the end of the file is dropped",
       {"<長老>", "A", "B", "<敵>"}, -1, "",
       {{20, "長老", {"A", "B", "", ""}}}},
      {"a script of tags only shows one empty page",
       {"<長老断言>"}, -1, "",
       {{21, "長老", {"", "", "", ""}}}},
      {"long names are cut to 19 bytes without splitting a character",
       {"<あいうえおかきくけこ>", "A", "<Aあいうえおかきくけ>", "B"}, 10, "鈴雲一",
       {{10, "あいうえおかきくけ", {"A", "", "", ""}}, {10, "Aあいうえおかきくけ", {"B", "", "", ""}}}},
      {"the rest of a line over 127 bytes is the next line",
       {"<敵ばたんきゅー>", Repeat("あ", 65), "B"}, -1, "",
       {{32, "敵忍者", {Repeat("あ", 63), "ああ", "B", ""}}}},
      {"an empty script has no page", {}, 20, "長老", {}},
  };
  for (const ScriptCase& test : cases) {
    SCOPED_TRACE(test.what);
    WriteScript("case.txt", test.script);
    TalkPage page;
    page.faceId = test.startFace;  // opening a script keeps the portrait ...
    page.speakerName = "前の話";
    OpenTalkScript(page, "dat\\txt\\case.txt");
    ASSERT_GT(page.scriptFile, 0);
    EXPECT_EQ(page.faceId, test.startFace);
    EXPECT_EQ(page.speakerName, "");
    page.speakerName = test.startName;  // ... and the name stands for an earlier page's speaker
    EXPECT_EQ(ReadAllPages(page), test.pages);
    if (!test.pages.empty()) {
      EXPECT_TRUE(page.finished);
    }
    EXPECT_TRUE(page.pendingTag.empty());
    CloseTalkScript(page);
    EXPECT_EQ(page.scriptFile, 0);
  }
}

TEST_F(DialogueScripts, MissingScriptEndsTheTalkAtOnce) {
  TalkPage page;
  page.speakerName = "長老";
  page.lines[0] = "古い行";
  OpenTalkScript(page, "dat\\txt\\none.txt");
  EXPECT_EQ(page.scriptFile, 0);
  EXPECT_EQ(ShownBy(page), Shown{});
  EXPECT_EQ(LoadNextPage(page), 1);
  TalkPage untouched;  // never opened at all
  EXPECT_EQ(LoadNextPage(untouched), 1);
}

TEST_F(DialogueScripts, BrokenBytesAreReadWithoutHarm) {
  // A tag whose only byte is a lead byte (it takes the ">" as its second byte), a tag longer than
  // the line buffer, bytes that are not Shift-JIS, a NUL inside a line and a lone lead byte at the end.
  const std::string longTag = "<" + std::string(150, 'x') + ">";
  using namespace std::string_literals;
  WriteFile(folder.File("dat/txt/bad.txt"), "<\x82>\r\n\xff\xfe" "A\r\nab\0cd\r\n"s + longTag + "\r\nZ\x82");
  TalkPage page;
  OpenTalkScript(page, "dat\\txt\\bad.txt");
  ASSERT_EQ(LoadNextPage(page), 0);
  EXPECT_EQ(page.speakerName, "?");
  EXPECT_EQ(page.faceId, -1);
  EXPECT_NE(page.lines[0].find('A'), std::string::npos);
  EXPECT_EQ(page.lines[1], "ab");
  // The long tag has no ">" within its first 127 bytes: it closes the page and changes nothing;
  // its rest is a text line of the next page.
  EXPECT_EQ(page.lines[2], "");
  ASSERT_EQ(LoadNextPage(page), 0);
  EXPECT_EQ(page.speakerName, "?");
  EXPECT_EQ(page.lines[0], std::string(24, 'x') + ">");
  EXPECT_EQ(page.lines[1], "Z?");
  EXPECT_EQ(LoadNextPage(page), 1);
  CloseTalkScript(page);

  TalkPage direct;  // tag lines handed in by hand
  ApplyTag(direct, nullptr);
  ApplyTag(direct, "");
  ApplyTag(direct, "no bracket>");
  EXPECT_EQ(ShownBy(direct), Shown{});
}

TEST_F(DialogueScripts, StageTalkEndsClosedAndNamelessAndReopensForTheBoss) {
  WriteScript("1Game1-4.txt", {"<長老>", "A", "B"});
  WriteScript("1Game1-4BossKill.txt", {"<敵きゅん>", "X"});
  TalkPage talk;
  talk.faceId = 11;
  OpenStageTalk(talk, 4, 1, 4);  // character 4 reads character 1's script
  EXPECT_EQ(talk.faceId, -1);
  ASSERT_EQ(LoadTalkPage(talk), 0);
  EXPECT_EQ(ShownBy(talk), (Shown{20, "長老", {"A", "B", "", ""}}));
  const int opening = talk.scriptFile;
  ASSERT_GT(opening, 0);

  // The end: script closed, finished, no name or portrait, but the last lines stay on screen.
  EXPECT_EQ(LoadTalkPage(talk), 1);
  EXPECT_EQ(talk.scriptFile, 0);
  EXPECT_EQ(CloseFile(opening), -1) << "the script was left open";
  EXPECT_TRUE(talk.finished);
  EXPECT_EQ(ShownBy(talk), (Shown{-1, "", {"A", "B", "", ""}}));
  EXPECT_EQ(LoadTalkPage(talk), 1);

  talk.pendingTag = "<長老>";  // whatever the last talk left behind
  OpenBossTalk(talk, 4, 1, 4);
  EXPECT_FALSE(talk.finished);
  EXPECT_TRUE(talk.pendingTag.empty());
  EXPECT_EQ(ShownBy(talk), Shown{});
  const int boss = talk.scriptFile;
  ASSERT_GT(boss, 0);
  // Reopening while a script is open closes it first: the file layer hands out the first free
  // handle, so the same handle comes back only if the old one was closed.
  OpenBossTalk(talk, 1, 1, 4);
  EXPECT_EQ(talk.scriptFile, boss);
  ASSERT_EQ(LoadTalkPage(talk), 0);
  EXPECT_EQ(ShownBy(talk), (Shown{31, "敵忍者", {"X", "", "", ""}}));

  // A missing boss script: the first load already ends the talk and clears the page.
  OpenBossTalk(talk, 2, 1, 4);
  EXPECT_EQ(talk.scriptFile, 0);
  talk.faceId = 31;
  talk.speakerName = "敵忍者";
  EXPECT_EQ(LoadTalkPage(talk), 1);
  EXPECT_EQ(talk.faceId, -1);
  EXPECT_EQ(talk.speakerName, "");
  EXPECT_TRUE(talk.finished);
}

TEST(DialoguePaths, ScriptNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {StageTalkPath(1, 1, 1), "dat\\txt\\1Game1-1.txt"},
      {StageTalkPath(3, 8, 4), "dat\\txt\\3Game8-4.txt"},
      {StageTalkPath(4, 5, 2), "dat\\txt\\1Game5-2.txt"},
      {BossTalkPath(2, 7, 4), "dat\\txt\\2Game7-4BossKill.txt"},
      {BossTalkPath(4, 3, 4), "dat\\txt\\1Game3-4BossKill.txt"},
      // Routes are 0..3; the file number is route + 1, and route 3 shares route 0's areas 2 to 8.
      {StoryScriptPath(0, 1), "dat\\txt\\1Map1.txt"},
      {StoryScriptPath(2, 5), "dat\\txt\\3Map5.txt"},
      {StoryScriptPath(3, 1), "dat\\txt\\4Map1.txt"},
      {StoryScriptPath(3, 2), "dat\\txt\\1Map2.txt"},
      {StoryScriptPath(3, 8), "dat\\txt\\1Map8.txt"},
      {StoryScriptPath(3, 9), "dat\\txt\\4Map9.txt"},
  };
  for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
}

TEST(DialogueAdvance, NewLeftPressOrBothButtonsHeld) {
  struct Case {
    int left, right;
    bool advance;
  };
  for (const Case& c : std::vector<Case>{{0, 0, false}, {1, 0, true}, {2, 0, false}, {0, 1, false},
                                         {0, 9, false}, {1, 1, true}, {2, 1, true}, {40, 7, true}}) {
    EXPECT_EQ(TalkAdvanceWanted(c.left, c.right), c.advance) << c.left << " " << c.right;
  }
}

namespace {

// A headless screen saving frames 1 to 13, with a colour picture for every portrait file.
class DialogueDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessPlatform(folder.path);
    PlatformOptions options = GetPlatformOptions();
    for (long frame = 1; frame <= 13; ++frame) {
      options.screenshots.emplace_back(frame, folder.File("frame" + std::to_string(frame) + ".png"));
    }
    SetPlatformOptions(options);
    SetDataRoot(folder.path);
    ASSERT_EQ(PlatformInit(), 0);
    SetFontName("ＭＳ Ｐ明朝", -1);
  }
  void TearDown() override {
    PlatformEnd();
    SetDataRoot("");
  }

  // Draws the page on white, presents it and returns the frame's pixels.
  DecodedImage DrawOnWhite(const TalkPage& page) {
    DrawRect(0, 0, 800, 600, MakeColor(255, 255, 255), 1);
    DrawTalkText(page);
    FlipScreen();
    const std::string text = ReadFile(folder.File("frame" + std::to_string(GetFrameCount()) + ".png"));
    DecodedImage frame;
    EXPECT_TRUE(DecodePng(std::vector<unsigned char>(text.begin(), text.end()), frame));
    return frame;
  }

  static std::array<uint8_t, 3> Pixel(const DecodedImage& frame, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * frame.width + x) * 4;
    return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]};
  }

  // The x range of dark pixels inside a box; {800, -1} when there are none.
  static std::pair<int, int> DarkSpan(const DecodedImage& frame, int x1, int y1, int x2, int y2) {
    std::pair<int, int> span{800, -1};
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        if (Pixel(frame, x, y)[0] < 100) span = {std::min(span.first, x), std::max(span.second, x)};
      }
    }
    return span;
  }

  ScratchFolder folder;
};

}  // namespace

TEST_F(DialogueDrawing, PortraitOfEveryFaceIdAndTheTextLayout) {
  struct Face {
    int faceId;
    const char* file;
  };
  const std::vector<Face> faces = {
      {0, "はじめちゃんA.png"}, {1, "はじめちゃんB.png"}, {2, "はじめちゃんC.png"}, {3, "はじめちゃんD.png"},
      {10, "はじめA.png"},     {11, "はじめB.png"},     {20, "爺A.png"},           {21, "爺B.png"},
      {22, "爺C.png"},         {30, "NINJAA.png"},      {31, "NINJAB.png"},        {32, "NINJAC.png"}};
  // Each picture a 4 x 4 square of its own colour.
  auto colourOf = [](size_t i) { return std::array<uint8_t, 3>{static_cast<uint8_t>(20 * i + 10), 200, 50}; };
  for (size_t i = 0; i < faces.size(); ++i) {
    WritePalettePng(folder.File(std::string("dat/Image/Story/") + faces[i].file), 4, 4,
                    std::vector<uint8_t>(16, 0), {colourOf(i)}, {});
  }
  LoadPortraits();
  EXPECT_EQ(GetPortrait(0, 4), 0);
  EXPECT_EQ(GetPortrait(0, -1), 0);
  EXPECT_EQ(GetPortrait(2, 1), 0);  // the male double has two pictures
  EXPECT_EQ(GetPortrait(4, 0), 0);

  for (size_t i = 0; i < faces.size(); ++i) {
    TalkPage page;
    page.faceId = faces[i].faceId;
    EXPECT_EQ(Pixel(DrawOnWhite(page), 1, 401), colourOf(i)) << "face " << faces[i].faceId;
  }

  TalkPage page;  // no portrait, a name and the first and last lines
  page.speakerName = "長老";
  page.lines[0] = "ありがとう";
  page.lines[3] = "さようなら";
  const DecodedImage frame = DrawOnWhite(page);
  EXPECT_EQ(Pixel(frame, 1, 401), (std::array<uint8_t, 3>{255, 255, 255}));
  const auto name = DarkSpan(frame, 0, 355, 220, 395);
  ASSERT_GE(name.second, 0) << "no name drawn";
  EXPECT_NEAR((name.first + name.second) / 2.0, 90.0, 4.0);
  const auto first = DarkSpan(frame, 200, 425, 800, 465);
  ASSERT_GE(first.second, 0) << "no first line drawn";
  EXPECT_NEAR(first.first, 223, 3);
  EXPECT_EQ(DarkSpan(frame, 200, 468, 800, 545).second, -1) << "the empty lines drew something";
  EXPECT_GE(DarkSpan(frame, 200, 548, 800, 590).second, 0) << "no last line drawn";
}

// The built data pack: every script the game can name is there and reads as pages of text, and every
// portrait picture loads.
TEST(DialoguePack, EveryNamedScriptReadsAndEveryPortraitLoads) {
  ScratchFolder folder;
  UseHeadlessPlatform(folder.path);
  ASSERT_EQ(PlatformInit(), 0);
  SetDataRoot(SUZUKUMO_PACK_DATA);
  std::vector<std::string> paths;
  for (int character = 1; character <= 4; ++character) {
    for (int area = 1; area <= 8; ++area) {
      for (int stage = 1; stage <= 4; ++stage) paths.push_back(StageTalkPath(character, area, stage));
      if (area <= 7) paths.push_back(BossTalkPath(character, area, 4));
    }
  }
  for (int route = 0; route <= 3; ++route) {
    for (int area = 1; area <= 9; ++area) paths.push_back(StoryScriptPath(route, area));
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    TalkPage talk;
    OpenTalkScript(talk, path.c_str());
    ASSERT_GT(talk.scriptFile, 0);
    int pages = 0;
    while (pages < 100 && LoadTalkPage(talk) == 0) {
      ++pages;
      bool anyText = false;
      for (const std::string& line : talk.lines) anyText = anyText || !line.empty();
      EXPECT_TRUE(anyText) << "page " << pages << " is empty";
    }
    EXPECT_GE(pages, 1);
    EXPECT_EQ(talk.scriptFile, 0);
  }
  LoadPortraits();
  for (int faceId : {0, 1, 2, 3, 10, 11, 20, 21, 22, 30, 31, 32}) {
    EXPECT_GT(GetPortrait(faceId % 10, faceId / 10), 0) << "face " << faceId;
  }
  SetDataRoot("");
  PlatformEnd();
}
