#include "shell/draw_queue.h"

#include "platform/images.h"
#include "platform/screen.h"

LinkedList<DrawCommand> drawQueue;

int DrawCoordinate(double value) {
  const int truncated = static_cast<int>(value);
  return value < 0 ? truncated - 1 : truncated;
}

DrawCommand* QueueDraw(double x, double y, int depth, int image, double angle, double scale, bool flip) {
  auto* command = new DrawCommand;
  command->x = DrawCoordinate(x);
  command->y = DrawCoordinate(y);
  command->depth = depth;
  command->image = image;
  command->angle = angle;
  command->scale = scale;
  command->flip = flip;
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
    if (command->tinted) {
      SetBlendMode(0, 0);
      SetDrawBrightness(255, 255, 255);
    }
    UnlinkNode(drawQueue, command);
    delete command;
  }
}
