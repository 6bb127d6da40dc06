// The menus' hit areas and unlock rules, and their decisions for one frame of input.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/practice_menu.h"
#include "frontend/title.h"
#include "shell/input_state.h"
#include "shell/save_data.h"
#include "story/story_select.h"

namespace {

TEST(TitleMenu, ButtonsHitStrictlyInsideTheirBoxesAndOnlyANewPressChooses) {
  struct Case {
    int left, x, y, result;
  } cases[] = {
      {1, 185, 501, 1},  {1, 384, 400, 2}, {1, 628, 400, 3}, {1, 146, 400, 4}, {1, 423, 501, 5},
      {1, 668, 501, 6},  {0, 668, 501, -6}, {5, 384, 400, -2},
      {1, 384 + 69, 400 + 34, 2}, {1, 384 + 70, 400, 0}, {1, 384, 400 - 35, 0},  // the border misses
      {1, 400, 300, 0},  {1, 0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleButtonHitTest(c.left, c.x, c.y), c.result) << c.x << "," << c.y;
  // No two boxes overlap, so the order of the table never decides a hit.
  for (int a = 0; a < kTitleButtonCount; ++a) {
    for (int b = a + 1; b < kTitleButtonCount; ++b) {
      const bool apartX = std::abs(titleButtons[a].centreX - titleButtons[b].centreX) >= 140;
      const bool apartY = std::abs(titleButtons[a].centreY - titleButtons[b].centreY) >= 70;
      EXPECT_TRUE(apartX || apartY) << a << " and " << b;
    }
  }
}

TEST(TitleMenu, VeilFadesTheLogoInAndOutAndTheMenuIn) {
  struct Case {
    int counter, opacity;
  } cases[] = {
      {1, 241}, {11, 1}, {12, 0}, {70, 0}, {71, 24}, {80, 240}, {81, 255}, {90, 255},  // logo
      {0, 255}, {-1, 241}, {-9, 49}, {-10, 0}, {-500, 0},                             // menu
  };
  for (const Case& c : cases) EXPECT_EQ(TitleVeilOpacity(c.counter), c.opacity) << c.counter;
}

TEST(StorySelect, PanelsMissOnTheirBordersAndMapToRoutes) {
  struct Case {
    int x, y, panel;
  } cases[] = {
      {200, 150, 0}, {600, 150, 1}, {200, 450, 2}, {600, 450, 3},
      {10, 150, -1}, {11, 150, 0},  {390, 150, -1}, {410, 150, -1}, {790, 150, -1}, {789, 559, 3},
      {200, 40, -1}, {200, 260, -1}, {200, 340, -1}, {200, 560, -1}, {200, 300, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(StorySelectPanelAt(c.x, c.y), c.panel) << c.x << "," << c.y;
  // Top left, top right, bottom left, bottom right.
  EXPECT_EQ(StorySelectRouteOf(0), 0);
  EXPECT_EQ(StorySelectRouteOf(1), 2);
  EXPECT_EQ(StorySelectRouteOf(2), 1);
  EXPECT_EQ(StorySelectRouteOf(3), 3);
}

// One frame of a screen's input with the pointer as given.
class MenuFrame : public ::testing::Test {
 protected:
  void SetUp() override { pointerState = &pointer; }
  void TearDown() override {
    pointerState = nullptr;
    storySelectScreen = nullptr;
    practiceScreen = nullptr;
  }
  void Pointer(int x, int y, int left, int right = 0) { pointer = {left, right, x, y}; }
  PointerState pointer;
  StorySelectScreen selectScreen;
  PracticeScreen practice;
};

TEST_F(MenuFrame, StorySelectChoosesARouteOrBacksOut) {
  StorySelectScreen& screen = selectScreen;
  storySelectScreen = &screen;
  struct Case {
    int x, y, left, right, result, hovered;
  } cases[] = {
      {200, 150, 1, 0, 0, 0},     // top left panel
      {600, 450, 1, 0, 3, 3},
      {200, 450, 1, 0, 1, 2},     // bottom left is route 1
      {200, 300, 1, 0, -1, -1},   // between the rows: the cancel area
      {200, 150, 0, 1, -1, 0},    // the right button backs out, even over a panel
      {200, 150, 2, 0, -10, 0},   // a held button decides nothing
      {400, 100, 1, 0, -10, -1},  // above y = 200 outside the panels
      {400, 201, 1, 0, -1, -1},
  };
  for (const Case& c : cases) {
    Pointer(c.x, c.y, c.left, c.right);
    EXPECT_EQ(StorySelectInput(), c.result) << c.x << "," << c.y;
    EXPECT_EQ(screen.hoveredPanel, c.hovered) << c.x << "," << c.y;
  }
}

TEST(PracticeMenu, ReachedStagesUnlockAreasStagesAndCharacters) {
  struct Case {
    int reached, areas;
    int stagesOfArea[3];  // areas 1 to 3, as far as they are unlocked
  } cases[] = {
      {1, 1, {1}},
      {4, 1, {4}},
      {5, 2, {4, 1}},
      {6, 2, {4, 2}},
      {9, 3, {4, 4, 1}},
      {32, 8, {4, 4, 4}},
      {33, 8, {4, 4, 4}},  // after the ending
      {200, 8, {4, 4, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PracticeAreaCount(c.reached), c.areas) << c.reached;
    for (int area = 1; area <= std::min(c.areas, 3); ++area) {
      EXPECT_EQ(PracticeStageCount(c.reached, area), c.stagesOfArea[area - 1]) << c.reached << " area " << area;
    }
  }
  EXPECT_EQ(PracticeCharacterCount(0), 1);
  EXPECT_EQ(PracticeCharacterCount(32), 1);
  EXPECT_EQ(PracticeCharacterCount(33), 4);
}

TEST_F(MenuFrame, PracticeChoicesFollowTheUnlockedRows) {
  PracticeScreen& screen = practice;
  screen.reached = 6;
  practiceScreen = &screen;
  maxProgress = 6;

  Pointer(65, 124, 1);  // area 1
  EXPECT_EQ(PracticeInput(), 0);
  Pointer(305, 393, 1);  // its fourth stage
  PracticeInput();
  EXPECT_EQ(screen.selectedStage, 4);
  Pointer(65, 187, 1);  // area 2 resets the stage to 1
  PracticeInput();
  EXPECT_EQ(screen.selectedArea, 2);
  EXPECT_EQ(screen.selectedStage, 1);
  Pointer(305, 330, 1);  // area 2 has two stages: the third row is not there
  PracticeInput();
  EXPECT_EQ(screen.selectedStage, 1);
  EXPECT_EQ(screen.stageHover, 0);
  Pointer(65, 250, 1);  // nor is area 3
  PracticeInput();
  EXPECT_EQ(screen.selectedArea, 2);
  Pointer(580, 267, 1);  // one character before the ending
  PracticeInput();
  EXPECT_EQ(screen.selectedCharacter, 1);
  maxProgress = 33;  // the character count follows the save data live
  PracticeInput();
  EXPECT_EQ(screen.selectedCharacter, 2);
  EXPECT_EQ(screen.characterHover, 2);

  Pointer(450, 540, 0);
  EXPECT_EQ(PracticeInput(), 0);
  EXPECT_TRUE(screen.startHover);
  Pointer(549, 589, 1);
  EXPECT_EQ(PracticeInput(), 1);
  Pointer(600, 100, 0, 1);  // a right click anywhere goes back
  EXPECT_EQ(PracticeInput(), -1);
  Pointer(685, 540, 1);
  EXPECT_EQ(PracticeInput(), -1);
  EXPECT_TRUE(screen.backHover);
  maxProgress = 0;
}

}  // namespace
