// Draws every stage's busiest moment (see busiest_frame.h) with the built data pack and prints one
// line for each: "AREA-STAGE FRAME HASH AGAIN", the play frame and the FNV-1a of the pixels drawn
// there, then of the frame drawn right after it.
//   busiest_frames REPLAYS-FOLDER PACK-FOLDER > tests/fixtures/busiest-frames.txt
// The test suite draws the same frames and compares, so that a change to the drawing is seen to
// leave the pictures as they were.
#include <cinttypes>
#include <cstdio>

#include "busiest_frame.h"
#include "game/wiring.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: busiest_frames REPLAYS-FOLDER PACK-FOLDER\n");
    return 2;
  }
  WireGame();
  if (!StartDrawingPlatform(argv[2], false)) {
    std::fprintf(stderr, "busiest_frames: cannot start the platform with the data pack in %s\n", argv[2]);
    return 1;
  }
  for (int area = 1; area <= 8; ++area) {
    for (int stage = 1; stage <= 4; ++stage) {
      const std::vector<FrameInput> frames = HeroinePlayFrames(argv[1], area, stage);
      if (frames.empty()) continue;
      const size_t busiest = BusiestFrame(area, stage, frames);
      StageState* state = StageAfterFrames(area, stage, frames, busiest);
      const uint64_t hash = PixelHash(DrawnFramePixels());
      const uint64_t again = PixelHash(DrawnFramePixels());
      EndDrawnStage(state);
      std::printf("%d-%d %zu %016" PRIx64 " %016" PRIx64 "\n", area, stage, busiest, hash, again);
    }
  }
  return 0;
}
