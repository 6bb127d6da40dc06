/*
 * Checks text drawing and Shift-JIS conversion. The fixture starts a headless platform with a
 * chosen face for each canvas test, which then compares measured widths or the growth of a render
 * counter; the conversion test needs no platform.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/images.h"
#include "platform/run_options.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace {

class TextOnCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessPlatform(folder.path);
    PlatformOptions options = GetPlatformOptions();
    for (long frame = 1; frame <= 6; ++frame) options.screenshots.emplace_back(frame, folder.File("f.png"));
    SetPlatformOptions(options);
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_EQ(PlatformInit(), 0);
    SetFontName("ＭＳ Ｐ明朝", -1);
  }
  void TearDown() override { PlatformEnd(); }
  // Destroyed after TearDown, so the folder outlives the running platform.
  ScratchFolder folder;
};

}  // namespace

TEST_F(TextOnCanvas, TheStandInFaceIsFoundAndMeasures) {
  EXPECT_NE(std::string(CurrentFontFile()).find("ipamp"), std::string::npos) << CurrentFontFile();
  SetFontSize(24);
  const int whole = MeasureText("すずくも", -1);
  EXPECT_GT(whole, 40);
  EXPECT_LT(whole, 120);
  EXPECT_EQ(MeasureText("すずくも", 6), MeasureText("すず", -1));  // a byte count inside a character stops before it
  // Each kana takes three UTF-8 bytes: 6 ends after the second, and 7 adds only the first byte of
  // the third, which must not count.
  EXPECT_EQ(MeasureText("すずくも", 7), MeasureText("すず", -1));
  EXPECT_EQ(MeasureFormattedText("%s%d", "すず", 12), MeasureText("すず12", -1));
  SetFontSize(-1);  // 16
  EXPECT_LT(MeasureText("すずくも", -1), whole);
  EXPECT_EQ(MeasureText("", -1), 0);
}

TEST_F(TextOnCanvas, UnchangedTextIsRenderedOnce) {
  SetFontType(2);
  const long before = RenderedTextCount();
  for (int frame = 0; frame < 5; ++frame) {
    DrawText(10, 10, "スコア", MakeColor(0, 0, 0), 0);
    DrawFormattedText(10, 40, MakeColor(0, 0, 0), "%05d", 1234);
    FlipScreen();
  }
  // Ten draw calls use just two distinct texts, the second formatted as "01234", so the counter
  // grows by 2.
  EXPECT_EQ(RenderedTextCount() - before, 2);
  SetFontType(3);  // another look is another picture
  DrawText(10, 10, "スコア", MakeColor(0, 0, 0), MakeColor(255, 255, 255));
  // Measured from the same start, so the earlier two renders are included.
  EXPECT_EQ(RenderedTextCount() - before, 3);
}

TEST(ShiftJis, ConvertsBothWaysAndMarksBrokenBytes) {
  const std::string utf8 = "鈴雲一「はい」ABC";
  const std::string sjis = Utf8ToShiftJis(utf8);
  EXPECT_EQ(sjis.substr(0, 2), "\x97\xe9");  // 鈴
  EXPECT_EQ(ShiftJisToUtf8(sjis), utf8);
  EXPECT_EQ(ShiftJisToUtf8("A\x82"), "A?");           // cut after a lead byte
  EXPECT_EQ(ShiftJisToUtf8("\x87\x40"), "①");         // a CP932 extension
  EXPECT_EQ(ShiftJisToUtf8(""), "");
}
