#include "shell/pointer.h"

#include "platform/images.h"
#include "shell/input_state.h"

int pointerIndex = 0;
int pointerImages[4] = {-1, -1, -1, -1};

void LoadPointerImages() {
  // Index 0 is the menus' pointer, index 1 the heroine's in a stage: the same picture, two handles.
  pointerImages[0] = LoadImage("dat\\Image\\Player\\Suzu\\pointer.png");
  pointerImages[1] = LoadImage("dat\\Image\\Player\\Suzu\\pointer.png");
  pointerImages[2] = LoadImage("dat\\Image\\Player\\SuzuMale\\pointer.png");
  pointerImages[3] = LoadImage("dat\\Image\\Player\\Choro\\pointer.png");
}

void DrawPointer() {
  if (!pointerState || pointerIndex < 0 || pointerIndex > 3) return;
  SetBlendMode(0, 0);
  DrawImageRotated(pointerState->x, pointerState->y, 1.0, 0.0, pointerImages[pointerIndex], 1, 0);
}
