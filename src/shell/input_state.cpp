/*
 * Turns the platform's raw pointer and key state into counters of how long each input has been
 * held. UpdateInput gathers one frame's state, and AdvanceInputRecords does the counting on
 * whatever records it is given.
 */
#include "shell/input_state.h"

#include "platform/input.h"

PointerState* pointerState = nullptr;
KeyState* keyState = nullptr;

namespace {

void Count(int& counter, bool down) { counter = down ? counter + 1 : 0; }

}  // namespace

void AdvanceInputRecords(PointerState& pointer, KeyState& keys, int x, int y, int buttons, const char keyTable[256]) {
  pointer.x = x;
  pointer.y = y;
  Count(pointer.leftFrames, (buttons & 1) != 0);
  Count(pointer.rightFrames, (buttons & 2) != 0);
  // Two keys share one counter, so changing from A to the left arrow without a frame between them
  // continues the count.
  auto down = [&](int a, int b) { return keyTable[a] == 1 || keyTable[b] == 1; };
  Count(keys.left, down(kScanA, kScanLeft));
  Count(keys.down, down(kScanS, kScanDown));
  Count(keys.right, down(kScanD, kScanRight));
  Count(keys.up, down(kScanW, kScanUp));
  Count(keys.escape, keyTable[kScanEscape] == 1);
  Count(keys.space, keyTable[kScanSpace] == 1);
}

void UpdateInput() {
  // Makes the update harmless before the records are created and after FreeInputRecords has nulled
  // them.
  if (!pointerState || !keyState) return;
  int x = 0, y = 0;
  GetPointerPosition(&x, &y);
  char table[256];
  GetKeyStates(table);
  AdvanceInputRecords(*pointerState, *keyState, x, y, GetPointerButtons(), table);
}

void CreateInputRecords() {
  pointerState = new PointerState{};
  keyState = new KeyState{};
}

void FreeInputRecords() {
  delete pointerState;
  delete keyState;
  pointerState = nullptr;
  keyState = nullptr;
}
