/*
 * Checks how effects age, move, fade and end, judged by the draw commands they queue. A test
 * creates effects, then calls Frame once per game frame; each call updates the effects and drains
 * the shared draw queue into plain records. An effect's age is 1 at its first drawing, so the nth
 * call shows age n. Effects, images and camera offsets are globals that the fixture sets up or
 * clears around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shell/camera.h"
#include "shell/draw_queue.h"
#include "shell/effects.h"

namespace {

struct Drawn {
  int x, y, image;
  double scale;
  int alpha;
};

// Runs one frame of effects and returns what they queued, emptying the queue.
std::vector<Drawn> Frame() {
  UpdateEffects();
  std::vector<Drawn> drawn;
  // Taking commands from the head keeps drawing order. All must have the same depth, so that is
  // the order they were queued in, and tests can pick sprites by index. Draining also keeps one
  // frame's commands out of the next result.
  while (DrawCommand* command = drawQueue.head) {
    EXPECT_TRUE(command->tinted);
    EXPECT_EQ(command->depth, kEffectDepth);
    drawn.push_back({command->x, command->y, command->image, command->scale, command->alpha});
    UnlinkNode(drawQueue, command);
    delete command;
  }
  return drawn;
}

int CountEffects() {
  int count = 0;
  for (Effect* effect = effects.head; effect; effect = effect->next) ++count;
  return count;
}

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Distinct made-up image numbers let a test tell which picture a sprite uses; nothing is
    // drawn, so they need not be loaded.
    for (int i = 0; i < 7; ++i) effectImages[i] = 100 + i;
    // The offsets are reset because the camera test leaves them moved.
    cameraOffsetX = cameraOffsetY = 0;
  }
  void TearDown() override { RemoveAllEffects(); }
};

}  // namespace

TEST_F(Effects, ExplosionGrowsFadesAndEndsAfterItsFortyFirstDrawing) {
  CreateEffect(kEffectExplosion, 50, 60, false, 0.0);
  std::vector<Drawn> first = Frame();
  ASSERT_EQ(first.size(), 1u);
  // At age 1 the scale is log10(1/6 + 1). Alpha falls by 6 per frame: 255 - 6 = 249 here, and 255
  // - 6 * 41 = 9 at the last drawing.
  EXPECT_DOUBLE_EQ(first[0].scale, std::log10(7.0 / 6.0));
  EXPECT_EQ(first[0].alpha, 249);
  EXPECT_EQ(first[0].image, 100 + kImageExplode);
  for (int drawing = 2; drawing <= 40; ++drawing) Frame();
  std::vector<Drawn> last = Frame();  // the 41st drawing still shows, with alpha 9
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].alpha, 9);
  // The effect is gone right after the update that drew it for the last time.
  EXPECT_EQ(CountEffects(), 0);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(Effects, ScalesAndAlphasOfEachKind) {
  const struct {
    int kind;
    int sprites;
    double scaleAtAge10;
    int alphaAtAge10;
    int drawings;
  } kinds[] = {
      {kEffectSparkle, 4, 0.9, 215, 61},
      {kEffectClearBanner, 1, 0.6, 160, 121},
      {kEffectHalfExplosion, 1, std::log10(10.0 / 6 + 1) * 0.5, 195, 41},
      {kEffectSmallExplosion, 1, std::log10(10.0 / 6 + 1) / 10, 195, 41},
      {kEffectDriftingExplosion, 1, std::log10(10.0 / 6 + 1) / 10, 195, 41},
      {kEffectBlockBreak, 4, 1.0, 195, 41},
  };
  for (const auto& k : kinds) {
    CreateEffect(k.kind, 0, 0, false, 0.0);
    std::vector<Drawn> drawn;
    int drawings = 0;
    while (CountEffects() > 0) {
      std::vector<Drawn> frame = Frame();
      ++drawings;
      // Keeps the sprites of age 10 while the loop runs on to count the effect's whole life.
      if (drawings == 10) drawn = frame;
    }
    EXPECT_EQ(drawings, k.drawings) << "kind " << k.kind;
    ASSERT_EQ(static_cast<int>(drawn.size()), k.sprites) << "kind " << k.kind;
    EXPECT_NEAR(drawn[0].scale, k.scaleAtAge10, 1e-12) << "kind " << k.kind;
    EXPECT_EQ(drawn[0].alpha, k.alphaAtAge10) << "kind " << k.kind;
  }
}

TEST_F(Effects, ClearBannerReachesFullSizeAtFiftyAndFullOpacityAtFiftyEight) {
  CreateEffect(kEffectClearBanner, 400, 300, false, 0.0);
  std::vector<std::vector<Drawn>> frames;
  while (CountEffects() > 0) frames.push_back(Frame());
  ASSERT_EQ(frames.size(), 121u);
  // Index i holds age i + 1. The scale follows 0.5 + age / 100, so age 1 gives 0.51 and age 50
  // gives 1.0. The alphas fit 140 + 2 * age: 254 at age 57, then 255 as the ceiling at age 58.
  EXPECT_DOUBLE_EQ(frames[0][0].scale, 0.51);
  EXPECT_LT(frames[48][0].scale, 1.0);
  EXPECT_DOUBLE_EQ(frames[49][0].scale, 1.0);
  EXPECT_EQ(frames[56][0].alpha, 254);
  EXPECT_EQ(frames[57][0].alpha, 255);
}

TEST_F(Effects, SpritePositionsOfSparkleDriftAndBreak) {
  CreateEffect(kEffectSparkle, 100, 100, false, 0.0);
  CreateEffect(kEffectDriftingExplosion, 0, 0, false, M_PI / 2);
  CreateEffect(kEffectBlockBreak, 200, 200, false, 0.0);
  for (int i = 0; i < 9; ++i) Frame();
  std::vector<Drawn> drawn = Frame();  // age 10
  // Four sparkle sprites, one drifting explosion and four block pieces, in creation order: indexes
  // 0 to 3, 4, and 5 to 8.
  ASSERT_EQ(drawn.size(), 9u);
  EXPECT_EQ(drawn[0].x, 80);   // sparkle at P + (-2a, 0)
  EXPECT_EQ(drawn[3].y, 120);  // P + (0, 2a)
  // A hair below 0 would give -1 instead, because the queue moves negative coordinates one
  // further.
  EXPECT_EQ(drawn[4].x, 0);    // straight down: cos(pi/2) * 10 is a hair above 0
  EXPECT_EQ(drawn[4].y, 10);
  // block pieces: a²/5 = 20; (-a, 20 - a), (a, 20 - a), (-a, 20 + a), (a, 20 + a)
  EXPECT_EQ(drawn[5].x, 190);
  EXPECT_EQ(drawn[5].y, 210);
  EXPECT_EQ(drawn[6].x, 210);
  EXPECT_EQ(drawn[8].y, 230);
  EXPECT_EQ(drawn[8].image, 100 + kImageBreak4);
}

TEST_F(Effects, AnchoredEffectsFollowTheCameraAndOthersStayOnScreen) {
  CreateEffect(kEffectExplosion, 500, 400, true, 0.0);
  CreateEffect(kEffectExplosion, 500, 400, false, 0.0);
  // The camera moves after both effects exist, so the offset must be added at drawing time: 500 -
  // 300 = 200 and 400 + 50 = 450.
  cameraOffsetX = -300;
  cameraOffsetY = 50;
  std::vector<Drawn> drawn = Frame();
  EXPECT_EQ(drawn[0].x, 200);
  EXPECT_EQ(drawn[0].y, 450);
  EXPECT_EQ(drawn[1].x, 500);
  cameraOffsetX = -310;  // the camera moves on: only the anchored one moves on screen
  drawn = Frame();
  EXPECT_EQ(drawn[0].x, 190);
  EXPECT_EQ(drawn[1].x, 500);
}

TEST_F(Effects, UnknownKindIsRemovedWithoutDrawing) {
  CreateEffect(7, 0, 0, false, 0.0);
  CreateEffect(-1, 0, 0, false, 0.0);
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(CountEffects(), 0);
}
