#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/draw_record.h"
#include "platform/files.h"
#include "platform/images.h"
#include "platform/png_decode.h"
#include "platform/run_options.h"
#include "platform/screen.h"
#include "stage/stage_drawing.h"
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

TEST_F(HeadlessCanvas, OpaquePicturesStillTakeTheBlendValue) {
  // An opaque picture is copied without blending, but not when it is drawn half transparent.
  std::vector<std::array<uint8_t, 3>> palette = {{255, 255, 255}};
  WritePalettePng(folder.File("dat/Image/white.png"), 2, 2, {0, 0, 0, 0}, palette, {});
  const int white = LoadImage("dat\\Image\\white.png");
  ASSERT_GT(white, 0);
  DrawImage(0, 0, white, 1);
  SetBlendMode(1, 128);
  DrawImage(10, 0, white, 1);
  DrawImageRotated(21, 1, 1.0, 0.0, white, 0, 0);
  SetBlendMode(0, 0);
  const DecodedImage frame = Present();
  EXPECT_EQ(Pixel(frame, 0, 0), (Rgb{255, 255, 255}));
  EXPECT_NEAR(Pixel(frame, 10, 0)[0], 128, 2);
  EXPECT_NEAR(Pixel(frame, 20, 0)[0], 128, 2);
}

TEST_F(HeadlessCanvas, ClearsAreMadeOnlyWhenSomethingShowsThrough) {
  // The clear waits for the next drawing: a filled box drawn after it still lies on black, a whole
  // opaque picture over the canvas makes it needless, and a frame drawn with nothing still shows it.
  WritePalettePng(folder.File("dat/Image/wall.png"), 800, 600, std::vector<uint8_t>(800 * 600, 0), {{0, 0, 90}}, {});
  const int wall = LoadImage("dat\\Image\\wall.png");
  ASSERT_GT(wall, 0);
  StartDrawRecord();
  ClearScreen();
  DrawImage(0, 0, wall, 1);
  ClearScreen();
  DrawImage(0, 0, wall, 1);
  const RecordedFrame covered = EndDrawRecord();
  ASSERT_EQ(covered.calls.size(), 2u);
  EXPECT_EQ(covered.calls[0].kind, kRecordedCopy);
  EXPECT_EQ(covered.calls[1].kind, kRecordedCopy);
  DrawRect(0, 0, 800, 600, MakeColor(0, 100, 0), 1);
  ClearScreen();
  DrawRect(10, 10, 20, 20, MakeColor(200, 0, 0), 1);
  PlatformOptions options = GetPlatformOptions();
  options.drawHeadless = true;  // the frames after the first are drawn too
  SetPlatformOptions(options);
  const DecodedImage first = Present();
  EXPECT_EQ(Pixel(first, 10, 10), (Rgb{200, 0, 0}));
  EXPECT_EQ(Pixel(first, 400, 300), (Rgb{0, 0, 0}));
  DrawImage(0, 0, wall, 1);
  FlipScreen();
  ClearScreen();
  std::vector<uint32_t> pixels;
  CaptureNextFrame(&pixels);
  FlipScreen();
  ASSERT_EQ(pixels.size(), 800u * 600u);
  EXPECT_EQ(pixels[300 * 800 + 400] & 0xFFFFFF, 0u);
}

TEST_F(HeadlessCanvas, MirroredCellsMatchTheMirroringCopy) {
  // Two 3 x 2 cells of distinct colours, one pixel see-through and one half. Drawn mirrored,
  // unturned and unscaled, a cell shows its own pixels right to left, blended as unmirrored.
  std::vector<std::array<uint8_t, 3>> palette;
  for (int i = 0; i < 12; ++i) palette.push_back({static_cast<uint8_t>(20 * i), static_cast<uint8_t>(250 - 20 * i), 77});
  std::vector<uint8_t> alphas(12, 255);
  alphas[5] = 0;
  alphas[6] = 128;
  WritePalettePng(folder.File("dat/Image/cells.png"), 6, 2, {0, 1, 2, 6, 7, 8, 3, 4, 5, 9, 10, 11}, palette, alphas);
  int cells[2] = {-1, -1};
  ASSERT_EQ(LoadImageGrid("dat\\Image\\cells.png", 2, 2, 1, 3, 2, cells), 0);
  DrawRect(0, 0, 800, 600, MakeColor(0, 100, 0), 1);
  for (int cell = 0; cell < 2; ++cell) {
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
      DrawImageRotated(20.5 + 10 * cell, 11 + 10 * mirrored, 1.0, 0.0, cells[cell], 1, mirrored);
    }
  }
  const DecodedImage frame = Present();
  for (int cell = 0; cell < 2; ++cell) {
    for (int row = 0; row < 2; ++row) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(Pixel(frame, 19 + 10 * cell + x, 10 + 10 + row), Pixel(frame, 19 + 10 * cell + 2 - x, 10 + row));
      }
    }
  }
  EXPECT_EQ(Pixel(frame, 19, 20 + 1), (Rgb{0, 100, 0}));  // the see-through pixel, mirrored
  EXPECT_EQ(Pixel(frame, 29, 10), Pixel(frame, 31, 20));  // the half see-through one
  EXPECT_NE(Pixel(frame, 29, 10), (Rgb{0, 100, 0}));
  EXPECT_NE(Pixel(frame, 29, 10), (Rgb{120, 130, 77}));
}

TEST_F(HeadlessCanvas, TurnedSpritesAtRestKeepTheirPixels) {
  // Sprites drawn at the same turn frame after frame are copied from a picture turned once from the
  // second frame on: the third frame has the first frame's pixels, wherever the sprites lie (whole
  // or half pixels, partly off the canvas), however they are turned, scaled, mirrored or tinted.
  std::vector<uint8_t> indices(9 * 5);
  std::vector<std::array<uint8_t, 3>> palette;
  std::vector<uint8_t> alphas;
  for (size_t i = 0; i < indices.size(); ++i) {
    indices[i] = static_cast<uint8_t>(i);
    palette.push_back({static_cast<uint8_t>(37 * i), static_cast<uint8_t>(255 - 5 * i), static_cast<uint8_t>(90 + i)});
    alphas.push_back(i % 7 == 3 ? 0 : i % 5 == 1 ? 100 : 255);
  }
  WritePalettePng(folder.File("dat/Image/bar.png"), 9, 5, indices, palette, alphas);
  const int bar = LoadImage("dat\\Image\\bar.png");
  ASSERT_GT(bar, 0);
  PlatformOptions options = GetPlatformOptions();
  options.screenshots = {{1, folder.File("first.png")}, {3, folder.File("third.png")}};
  options.drawHeadless = true;
  SetPlatformOptions(options);
  struct Sprite {
    double x, y, scale, radians;
    int mirrored;
  };
  const Sprite sprites[] = {{100, 100, 1.0, 0.3, 0},   {200.5, 100.5, 1.0, 1.1, 1}, {-2, 50, 1.0, 2.0, 0},
                            {300, 3.5, 2.0, -0.7, 0},  {796.5, 598, 1.5, 0.25, 1},  {400, -1.5, 1.0, M_PI / 2, 0},
                            {500.25, 300, 3.0, 4.0, 1}};
  for (int frame = 1; frame <= 3; ++frame) {
    DrawRect(0, 0, 800, 600, MakeColor(30, 60, 90), 1);
    SetDrawFilter(1);
    for (const Sprite& sprite : sprites) {
      DrawImageRotated(sprite.x, sprite.y, sprite.scale, sprite.radians, bar, 1, sprite.mirrored);
    }
    SetBlendMode(1, 170);
    SetDrawBrightness(255, 128, 40);
    DrawImageRotated(600, 400, 1.0, 0.9, bar, 1, 0);
    SetBlendMode(0, 0);
    SetDrawBrightness(255, 255, 255);
    SetDrawFilter(0);
    DrawImageRotated(650.5, 450, 2.0, 0.6, bar, 1, 0);
    FlipScreen();
  }
  const std::string first = ReadFile(folder.File("first.png"));
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == ReadFile(folder.File("third.png")));
}

TEST_F(HeadlessCanvas, DrawRecordKeepsCallsAndPictures) {
  // A picture with a transparent pixel, drawn blended, and a filled rectangle.
  std::vector<std::array<uint8_t, 3>> palette = {{10, 20, 30}, {0, 0, 0}};
  WritePalettePng(folder.File("dat/Image/spot.png"), 2, 1, {0, 1}, palette, {255, 0});
  const int spot = LoadImage("dat\\Image\\spot.png");
  ASSERT_GT(spot, 0);
  StartDrawRecord();
  ClearScreen();
  SetDrawBrightness(255, 128, 255);
  DrawImageRotated(100.5, 50.5, 2.0, M_PI / 2, spot, 1, 1);
  SetDrawBrightness(255, 255, 255);
  DrawRect(5, 6, 15, 26, MakeColor(1, 2, 3), 1);
  const RecordedFrame record = EndDrawRecord();
  ASSERT_EQ(record.calls.size(), 3u);
  EXPECT_EQ(record.calls[0].kind, kRecordedClear);
  const RecordedCall& copy = record.calls[1];
  EXPECT_EQ(copy.kind, kRecordedCopy);
  EXPECT_TRUE(copy.turned && copy.mirrored && copy.blended);
  EXPECT_DOUBLE_EQ(copy.degrees, 90.0);
  EXPECT_FLOAT_EQ(copy.target[0], 98.5f);
  EXPECT_FLOAT_EQ(copy.target[2], 4.0f);
  EXPECT_EQ(copy.green, 128);
  ASSERT_EQ(record.pictures.size(), 1u);
  const RecordedPicture& picture = record.pictures[static_cast<size_t>(copy.picture)];
  ASSERT_EQ(picture.argb.size(), 2u);
  EXPECT_EQ(picture.argb[0], 0xFF0A141Eu);
  EXPECT_EQ(picture.argb[1] >> 24, 0u);
  const RecordedCall& fill = record.calls[2];
  EXPECT_EQ(fill.kind, kRecordedFill);
  EXPECT_FALSE(fill.blended);
  EXPECT_EQ(fill.target[3], 20.0f);
  EXPECT_EQ(fill.blue, 3);
}

TEST_F(HeadlessCanvas, AreaBackgroundsAreDecodedOneAtATime) {
  WritePalettePng(folder.File("dat/Image/Game/Back/1_道.png"), 2, 2, {0, 0, 0, 0}, {{200, 0, 0}}, {});
  WritePalettePng(folder.File("dat/Image/Game/Back/2_崖.png"), 2, 2, {0, 0, 0, 0}, {{0, 0, 200}}, {});
  ForgetBackgrounds();
  const int first = BackgroundImageOf(1);
  ASSERT_GT(first, 0);
  EXPECT_EQ(BackgroundImageOf(1), first);  // kept while the area's stages follow one another
  const int second = BackgroundImageOf(2);
  ASSERT_GT(second, 0);
  DrawImage(0, 0, first, 0);  // let go: draws nothing, or (its slot reused) the second area's picture
  DrawImage(10, 0, second, 0);
  DrawImage(20, 0, BackgroundImageOf(1), 0);
  EXPECT_EQ(BackgroundImageOf(9), -1);
  const DecodedImage frame = Present();
  EXPECT_NE(Pixel(frame, 0, 0), (Rgb{200, 0, 0}));
  EXPECT_EQ(Pixel(frame, 10, 0), (Rgb{0, 0, 200}));
  EXPECT_EQ(Pixel(frame, 20, 0), (Rgb{200, 0, 0}));
}
