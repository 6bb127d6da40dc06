// Pointer control of bars and sliders in both control styles.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/camera.h"
#include "shell/input_state.h"
#include "stage/block_control.h"
#include "stage/blocks.h"

namespace {

constexpr int kDrag = 0;
constexpr int kButtons = 1;

class PointerControl : public ::testing::Test {
 protected:
  void SetUp() override {
    cameraX = -400;  // world origin at the screen centre
    cameraY = -300;
    blockGrabbed = false;
  }
  void TearDown() override { RemoveAllBlocks(); }

  // The pointer at world (x, y) with the given held counters.
  static PointerState At(double x, double y, int left, int right = 0) {
    PointerState pointer;
    pointer.x = static_cast<int>(x + 400);
    pointer.y = static_cast<int>(y + 300);
    pointer.leftFrames = left;
    pointer.rightFrames = right;
    return pointer;
  }

  static void Substeps(int count, const PointerState& pointer, int style) {
    for (int k = 0; k < count; ++k) {
      for (Block* block = blocks.head; block; block = block->next) ControlBlock(*block, pointer, style);
      MoveBlocks();
    }
  }
};

TEST_F(PointerControl, DragTurnsTheGrabbedHalfTowardsThePointer) {
  Block* bar = CreateBlock(0, 0, 0, 1);
  Substeps(1, At(80, 0, 1), kDrag);  // grab the right half on the bar
  EXPECT_TRUE(bar->selected);
  EXPECT_TRUE(bar->grabSide);
  EXPECT_TRUE(blockGrabbed);
  Substeps(200, At(80, 60, 2), kDrag);  // pull it down: the bar turns clockwise (positive)
  EXPECT_GT(bar->angle, 0.3);
  EXPECT_LE(std::fabs(bar->spin), 0.05);
  // Released, it finishes its turn towards the last grab point and stops there.
  Substeps(600, At(80, 60, 0), kDrag);
  EXPECT_FALSE(bar->selected);
  EXPECT_FALSE(blockGrabbed);
  EXPECT_EQ(bar->spin, 0.0);
  EXPECT_NEAR(bar->angle, std::atan2(60.0, 80.0), 0.1);
}

TEST_F(PointerControl, WhileOneBlockIsHeldAnotherIsNeitherSelectedNorDamped) {
  Block* held = CreateBlock(0, 0, 0, 1);
  Block* other = CreateBlock(0, 100, 0, 1);
  Substeps(1, At(80, 0, 1), kDrag);
  ASSERT_TRUE(held->selected);
  other->spin = 0.03;
  // Drag across the other bar while still holding the first.
  for (int k = 0; k < 5; ++k) {
    for (Block* block = blocks.head; block; block = block->next) ControlBlock(*block, At(50, 100, 2 + k), kDrag);
  }
  EXPECT_FALSE(other->selected);
  EXPECT_EQ(other->spin, 0.03);
  EXPECT_TRUE(held->selected);
}

TEST_F(PointerControl, DragSlidesASliderTowardsThePointer) {
  Block* slider = CreateBlock(0, 0, 0, 21);  // horizontal
  Substeps(1, At(50, 0, 1), kDrag);
  ASSERT_TRUE(slider->selected);
  Substeps(300, At(50, -60, 2), kDrag);  // off the bar: keep pushing towards the grab point
  EXPECT_NE(slider->x, 0.0);
  EXPECT_LE(std::fabs(slider->vx), 4.0);
  EXPECT_LE(std::fabs(slider->x), 100.0);
}

TEST_F(PointerControl, ButtonsTurnABarWhileThePointerIsNear) {
  Block* bar = CreateBlock(0, 0, 0, 1);
  Substeps(1, At(50, 30, 1), kButtons);
  EXPECT_TRUE(bar->selected);
  EXPECT_NEAR(bar->spin, -0.0006 * 0.992, 1e-12);
  Substeps(200, At(50, 30, 2), kButtons);
  EXPECT_NEAR(bar->spin, -0.05 * 0.992, 1e-9);  // clamped before the motion's damping
  Substeps(1, At(50, 30, 0, 1), kButtons);      // right turns the other way
  EXPECT_GT(bar->spin, -0.05 * 0.992);
  // Away from the bar, the spin is damped by 3 steps a substep; a step of 3 can jump over the
  // band of +-1 step that stops it, so it ends up trembling within that step.
  Substeps(100, At(300, 300, 0), kButtons);
  EXPECT_FALSE(bar->selected);
  EXPECT_LE(std::fabs(bar->spin), 3 * 0.0006);
}

TEST_F(PointerControl, ButtonsPushASliderFromItsTrack) {
  Block* slider = CreateBlock(0, 0, 0, 11);  // vertical: the track is tested around the origin
  Substeps(50, At(0, 140, 1), kButtons);
  EXPECT_TRUE(slider->selected);
  EXPECT_LT(slider->y, 0.0);  // left moves it up
  Substeps(1, At(0, 151, 1), kButtons);
  EXPECT_FALSE(slider->selected);
}

TEST_F(PointerControl, OnlyPointerBlocksThatMoveAreControlled) {
  Block* fixed = CreateBlock(0, 0, 0, -11);
  Block* seesaw = CreateBlock(0, 0, 0, -1);
  Substeps(10, At(50, 0, 1), kDrag);
  Substeps(10, At(50, 0, 1), kButtons);
  EXPECT_FALSE(fixed->selected);
  EXPECT_FALSE(seesaw->selected);
  EXPECT_FALSE(blockGrabbed);
}

}  // namespace
