// Every stage's busiest frame, drawn with the built data pack, has the pixels whose fingerprints
// tests/fixtures/busiest-frames.txt keeps (written by tools/busiest_frames): a change to the drawing
// made for speed leaves the pictures as they were.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "busiest_frame.h"
#include "game/wiring.h"
#include "support/test_support.h"

TEST(BusiestFrames, DrawnAsKept) {
  if (!std::filesystem::exists(std::string(SUZUKUMO_PACK_DATA) + "/dat")) {
    GTEST_SKIP() << "no built data pack (scripts/build-data)";
  }
  const std::string kept = ReadFile(std::string(SUZUKUMO_TEST_DATA) + "/busiest-frames.txt");
  ASSERT_FALSE(kept.empty());
  WireGame();
  ASSERT_TRUE(StartDrawingPlatform(SUZUKUMO_PACK_DATA, false));
  std::istringstream lines(kept);
  std::string line;
  int stages = 0;
  while (std::getline(lines, line)) {
    int area = 0, stage = 0;
    size_t frame = 0;
    uint64_t hash = 0, again = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d-%d %zu %" SCNx64 " %" SCNx64, &area, &stage, &frame, &hash, &again), 5)
        << line;
    const std::vector<FrameInput> frames = HeroinePlayFrames(SUZUKUMO_REPLAYS, area, stage);
    ASSERT_FALSE(frames.empty()) << line;
    EXPECT_EQ(BusiestFrame(area, stage, frames), frame) << line;
    StageState* state = StageAfterFrames(area, stage, frames, frame);
    // Drawn twice: the second frame is drawn from whatever the first left cached (and its animations
    // may have moved on by a frame).
    const uint64_t first = PixelHash(DrawnFramePixels());
    const uint64_t second = PixelHash(DrawnFramePixels());
    EndDrawnStage(state);
    EXPECT_EQ(first, hash) << "stage " << area << "-" << stage << " drawn differently";
    EXPECT_EQ(second, again) << "stage " << area << "-" << stage << " drawn differently the second time";
    ++stages;
  }
  EXPECT_EQ(stages, 32);
}
