// Where the story goes after each stage result.
#include <gtest/gtest.h>

#include "game/story_mode.h"

namespace {

TEST(StoryMode, StageResultsMoveTheStoryOn) {
  struct Case {
    int area, stage, result;
    int nextArea, nextStage;
  } cases[] = {
      {1, 1, 1, 1, 2},
      {3, 4, 1, 4, 0},   // after a boss the next area's story scene comes first
      {8, 4, 1, 9, 0},   // after the last boss: the ending
      {2, 3, -1, 2, 3},  // a failed stage is played again
      {2, 3, -2, 2, 3},  // quit
      {2, 3, 0, 2, 3},   // window closed
  };
  for (const Case& c : cases) {
    const StoryProgress next = AdvanceStory({c.area, c.stage, 2, 700}, c.result);
    EXPECT_EQ(next.area, c.nextArea) << c.area << "-" << c.stage << " result " << c.result;
    EXPECT_EQ(next.stage, c.nextStage) << c.area << "-" << c.stage << " result " << c.result;
    EXPECT_EQ(next.character, 2);
    EXPECT_EQ(next.score, 700);  // the stage itself changes the score
  }
}

}  // namespace
