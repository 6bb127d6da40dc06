/*
 * Sprites are queued in any order during a frame and drawn from the head of a list kept sorted by
 * falling depth. QueueDraw sorts on insertion, so FlushDrawQueue just takes the head until none is
 * left. Drawn and dropped commands move to a spare pool, so a pointer from QueueDraw must not be
 * used after a flush or drop.
 */
#include "shell/draw_queue.h"

#include <memory>
#include <vector>

#include "platform/images.h"
#include "platform/screen.h"

LinkedList<DrawCommand> drawQueue;

namespace {

// Commands drawn or dropped, kept for the next frames' queues instead of being freed and allocated
// again for every sprite of every frame; the pool owns them, so they are freed at the program's end.
std::vector<std::unique_ptr<DrawCommand>> spareCommands;

// release() must come before pop_back(), which would otherwise delete the command; the reset
// clears the old tint and links.
DrawCommand* NewCommand() {
  if (spareCommands.empty()) return new DrawCommand;
  DrawCommand* command = spareCommands.back().release();
  spareCommands.pop_back();
  *command = DrawCommand{};
  return command;
}

void KeepSpare(DrawCommand* command) {
  UnlinkNode(drawQueue, command);
  spareCommands.emplace_back(command);
}

}  // namespace

int DrawCoordinate(double value) {
  const int truncated = static_cast<int>(value);
  return value < 0 ? truncated - 1 : truncated;
}

DrawCommand* QueueDraw(double x, double y, int depth, int image, double angle, double scale, bool flip) {
  DrawCommand* command = NewCommand();
  command->x = DrawCoordinate(x);
  command->y = DrawCoordinate(y);
  command->depth = depth;
  command->image = image;
  command->angle = angle;
  command->scale = scale;
  command->flip = flip;
  // Stops at the first command with a smaller depth. With 10, 9, 1 queued, a new 9 goes between
  // the old 9 and the 1.
  DrawCommand* visited = drawQueue.head;
  while (visited && depth <= visited->depth) visited = visited->next;
  if (visited) InsertNodeBefore(drawQueue, visited, command);
  else AppendNode(drawQueue, command);
  return command;
}

void FlushDrawQueue() {
  SetBlendMode(0, 0);
  SetDrawFilter(1);
  while (DrawCommand* command = drawQueue.head) {
    if (command->tinted) {
      SetDrawBrightness(command->tintRed, command->tintGreen, command->tintBlue);
      SetBlendMode(1, command->alpha);
    }
    DrawImageRotated(command->x, command->y, command->scale, command->angle, command->image, 1, command->flip);
    // Undoes the tint so that the next untinted command does not inherit it.
    if (command->tinted) {
      SetBlendMode(0, 0);
      SetDrawBrightness(255, 255, 255);
    }
    KeepSpare(command);
  }
}

void DropDrawQueue() {
  while (DrawCommand* command = drawQueue.head) KeepSpare(command);
}
