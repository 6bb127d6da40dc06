#pragma once
// The depth-sorted queue of sprite draws that every frame fills and flushes once.
#include "shell/linked_list.h"

struct DrawCommand {
  int x = 0;
  int y = 0;
  int depth = 0;  // larger is further back, drawn first
  double angle = 0.0;
  double scale = 1.0;
  bool flip = false;
  int image = -1;
  bool tinted = false;
  int tintRed = 255;
  int tintGreen = 255;
  int tintBlue = 255;
  int alpha = 255;
  DrawCommand* next = nullptr;
  DrawCommand* prev = nullptr;
};

extern LinkedList<DrawCommand> drawQueue;

// The screen position of a world or screen coordinate: truncated toward zero, and one less for a
// negative coordinate (so -3.0 lands on -4 and 3.7 on 3).
int DrawCoordinate(double value);

// Queues a sprite centred at (x, y). Commands of equal depth keep their order. The returned
// command may be tinted by the caller.
DrawCommand* QueueDraw(double x, double y, int depth, int image, double angle, double scale, bool flip);
// Draws every queued command from the deepest and takes it off the queue (its memory is kept for
// later commands).
void FlushDrawQueue();
// Takes every queued command off the queue without drawing it.
void DropDrawQueue();
