/*
 * Checks the global draw queue: QueueDraw inserts by depth, and FlushDrawQueue draws and empties
 * it. The tests read the list from head to tail, which is the drawing order. They share one queue,
 * so each leaves it empty for the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/draw_queue.h"

namespace {

std::vector<int> QueuedImages() {
  std::vector<int> order;
  for (DrawCommand* command = drawQueue.head; command; command = command->next) order.push_back(command->image);
  return order;
}

void EmptyQueue() {
  // The head is read again each round, so the command must be unlinked before it is deleted.
  while (DrawCommand* command = drawQueue.head) {
    UnlinkNode(drawQueue, command);
    delete command;
  }
}

}  // namespace

TEST(DrawQueue, DeeperFirstAndEqualDepthsKeepTheirOrder) {
  QueueDraw(0, 0, 1, 1, 0, 1, false);    // image 1, depth 1
  QueueDraw(0, 0, 10, 2, 0, 1, false);   // deeper, queued later: still drawn first
  QueueDraw(0, 0, 1, 3, 0, 1, false);    // same depth as image 1: after it, on top
  QueueDraw(0, 0, 9, 4, 0, 1, false);
  QueueDraw(0, 0, -1, 5, 0, 1, false);
  EXPECT_EQ(QueuedImages(), (std::vector<int>{2, 4, 1, 3, 5}));
  // The forward walk does not use tail or prev, so both are checked here.
  EXPECT_EQ(drawQueue.tail->image, 5);
  EXPECT_EQ(drawQueue.head->prev, nullptr);
  EmptyQueue();
}

TEST(DrawQueue, CoordinatesAreTruncatedAndNegativeOnesMovedOneFurther) {
  const struct {
    // -3.7 truncates to -3 and then drops to -4; -3.0 also gives -4, so this is not floor().
    double value;
    int drawn;
  } cases[] = {{-3.0, -4}, {3.7, 3}, {0.0, 0}, {-0.5, -1}, {-3.7, -4}, {799.99, 799}};
  for (const auto& c : cases) {
    DrawCommand* command = QueueDraw(c.value, c.value, 0, 1, 0, 1, false);
    EXPECT_EQ(command->x, c.drawn) << c.value;
    EXPECT_EQ(command->y, c.drawn) << c.value;
    EmptyQueue();
  }
}

TEST(DrawQueue, NewCommandsAreUntintedAndFlushEmptiesTheQueue) {
  DrawCommand* command = QueueDraw(5, 5, 3, -1, 0.5, 2.0, true);
  EXPECT_FALSE(command->tinted);
  EXPECT_EQ(command->alpha, 255);
  EXPECT_EQ(command->tintRed + command->tintGreen + command->tintBlue, 3 * 255);
  QueueDraw(5, 5, 4, -1, 0, 1, false)->tinted = true;
  FlushDrawQueue();  // invalid images draw nothing, and nothing needs a screen
  EXPECT_EQ(drawQueue.head, nullptr);
  EXPECT_EQ(drawQueue.tail, nullptr);
}
