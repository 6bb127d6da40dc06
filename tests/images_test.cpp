#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/images.h"
#include "platform/png_decode.h"
#include "platform/run_options.h"
#include "platform/screen.h"
#include "support/test_support.h"

namespace {

// A headless screen whose first frame is saved, so that drawing can be read back.
class HeadlessCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessPlatform(folder.path);
    PlatformOptions options = GetPlatformOptions();
    options.screenshots = {{1, folder.File("frame1.png")}};
    SetPlatformOptions(options);
    SetDataRoot(folder.path);
    ASSERT_EQ(PlatformInit(), 0);
  }
  void TearDown() override {
    PlatformEnd();
    SetDataRoot("");
  }

  // Presents the frame and returns its pixels.
  DecodedImage Present() {
    FlipScreen();
    std::vector<unsigned char> bytes;
    const std::string text = ReadFile(folder.File("frame1.png"));
    bytes.assign(text.begin(), text.end());
    DecodedImage frame;
    EXPECT_TRUE(DecodePng(bytes, frame));
    return frame;
  }

  static std::array<uint8_t, 3> Pixel(const DecodedImage& frame, int x, int y) {
    const size_t at = (static_cast<size_t>(y) * frame.width + x) * 4;
    return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]};
  }

  ScratchFolder folder;
};

using Rgb = std::array<uint8_t, 3>;

}  // namespace

TEST_F(HeadlessCanvas, PaletteGroupsGiveRecolouredCopies) {
  // 2 x 1 picture: index 0 opaque, index 1 transparent. Group 1 (entries 16..31) is another colouring.
  std::vector<std::array<uint8_t, 3>> palette(32, {0, 0, 0});
  palette[0] = {200, 0, 0};
  palette[16] = {0, 0, 200};
  std::vector<uint8_t> alphas(32, 255);
  alphas[1] = 0;
  WritePalettePng(folder.File("dat/Image/b.png"), 2, 1, {0, 1}, palette, alphas);
  const int pixels = LoadPixelImage("dat\\Image\\b.png");
  ASSERT_GT(pixels, 0);
  const int plain = ImageFromPixelImage(pixels);
  for (int index = 0; index < 16; ++index) {  // variant 1: copy red, green and blue of group 1 over group 0
    int r = 0, g = 0, b = 0, a = 0, keepAlpha = 0;
    GetPaletteColor(pixels, 16 + index, &r, &g, &b, &a);
    GetPaletteColor(pixels, index, nullptr, nullptr, nullptr, &keepAlpha);
    SetPaletteColor(pixels, index, r, g, b, keepAlpha);
  }
  const int variant = ImageFromPixelImage(pixels);
  DeleteAllPixelImages();
  EXPECT_EQ(LoadPixelImage("dat\\Image\\missing.png"), -1);
  ASSERT_GT(plain, 0);
  ASSERT_GT(variant, 0);
  DrawRect(0, 0, 800, 600, MakeColor(0, 100, 0), 1);
  DrawImage(10, 10, plain, 1);
  DrawImage(20, 10, variant, 1);
  const DecodedImage frame = Present();
  EXPECT_EQ(Pixel(frame, 10, 10), (Rgb{200, 0, 0}));
  EXPECT_EQ(Pixel(frame, 11, 10), (Rgb{0, 100, 0}));  // transparent entry shows the background
  EXPECT_EQ(Pixel(frame, 20, 10), (Rgb{0, 0, 200}));
  EXPECT_EQ(Pixel(frame, 21, 10), (Rgb{0, 100, 0}));
}

TEST_F(HeadlessCanvas, GridCellsBlendAndBrightness) {
  // A 4 x 2 sheet of two 2 x 2 cells: the left cell white, the right cell blue.
  std::vector<std::array<uint8_t, 3>> palette = {{255, 255, 255}, {0, 0, 255}};
  WritePalettePng(folder.File("dat/Image/sheet.png"), 4, 2, {0, 0, 1, 1, 0, 0, 1, 1}, palette, {});
  int cells[2] = {};
  ASSERT_EQ(LoadImageGrid("dat\\Image\\sheet.png", 2, 2, 1, 2, 2, cells), 0);
  int tooMany[3] = {};
  EXPECT_EQ(LoadImageGrid("dat\\Image\\sheet.png", 3, 3, 1, 2, 2, tooMany), -1);  // wider than the sheet
  EXPECT_EQ(tooMany[0], -1);
  int w = 0, h = 0;
  GetImageSize(cells[1], &w, &h);
  EXPECT_EQ(w, 2);
  DrawImage(0, 0, cells[1], 0);
  SetDrawBrightness(128, 128, 128);
  DrawImage(10, 0, cells[0], 0);
  SetDrawBrightness(255, 255, 255);
  SetBlendMode(1, 300);  // clamps to 255: fully opaque
  DrawImage(20, 0, cells[0], 1);
  SetBlendMode(1, 128);
  DrawRect(30, 0, 32, 2, MakeColor(255, 0, 0), 1);
  SetBlendMode(0, 0);
  DrawImage(40, 0, -1, 1);  // invalid handles draw nothing
  DrawImage(40, 0, 0, 1);
  DeleteImage(cells[0]);
  DrawImage(40, 0, cells[0], 1);
  const DecodedImage frame = Present();
  EXPECT_EQ(Pixel(frame, 0, 0), (Rgb{0, 0, 255}));
  EXPECT_EQ(Pixel(frame, 10, 0)[0], 128);
  EXPECT_EQ(Pixel(frame, 20, 0), (Rgb{255, 255, 255}));
  EXPECT_NEAR(Pixel(frame, 30, 0)[0], 128, 2);
  EXPECT_EQ(Pixel(frame, 40, 0), (Rgb{0, 0, 0}));
}

TEST(PngDecode, BrokenFilesAreRefused) {
  ScratchFolder folder;
  std::vector<std::array<uint8_t, 3>> palette = {{1, 2, 3}};
  WritePalettePng(folder.File("ok.png"), 3, 3, std::vector<uint8_t>(9, 0), palette, {});
  const std::string good = ReadFile(folder.File("ok.png"));
  DecodedImage image;
  ASSERT_TRUE(DecodePng(std::vector<unsigned char>(good.begin(), good.end()), image));
  EXPECT_TRUE(image.paletted);
  EXPECT_EQ(image.rgba[0], 1);
  for (size_t cut : {size_t{0}, size_t{7}, size_t{20}, good.size() / 2, good.size() - 13}) {
    const std::string part = good.substr(0, cut);
    EXPECT_FALSE(DecodePng(std::vector<unsigned char>(part.begin(), part.end()), image)) << cut;
    EXPECT_EQ(image.width, 0);
  }
  std::string corrupt = good;
  corrupt[40] = static_cast<char>(corrupt[40] ^ 0x55);  // inside a chunk: its check sum fails
  EXPECT_FALSE(DecodePng(std::vector<unsigned char>(corrupt.begin(), corrupt.end()), image));
}

TEST(PngDecode, PicturesBeyond4096PixelsASideAreRefusedBeforeTheirRowsAreAllocated) {
  ScratchFolder folder;
  const struct {
    int width, height;
    bool decoded;
  } cases[] = {{4096, 1, true}, {1, 4096, true}, {4097, 1, false}, {1, 4097, false}};
  for (const auto& c : cases) {
    WritePalettePng(folder.File("side.png"), c.width, c.height,
                    std::vector<uint8_t>(static_cast<size_t>(c.width) * static_cast<size_t>(c.height), 0),
                    {{1, 2, 3}}, {});
    const std::string bytes = ReadFile(folder.File("side.png"));
    DecodedImage image;
    std::string error;
    EXPECT_EQ(DecodePng(std::vector<unsigned char>(bytes.begin(), bytes.end()), image, error), c.decoded)
        << c.width << " x " << c.height;
    EXPECT_EQ(image.width, c.decoded ? c.width : 0);
    if (!c.decoded) {
      EXPECT_NE(error, "");
    }
  }
}
