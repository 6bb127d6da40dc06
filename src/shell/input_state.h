#pragma once
// Held-frame counters of the pointer buttons and the five game keys: 1 in the frame a button goes
// down, growing while it is held, 0 when it is up.

struct PointerState {
  int leftFrames = 0;
  int rightFrames = 0;
  int x = 0;
  int y = 0;
};

struct KeyState {
  int left = 0;
  int down = 0;
  int right = 0;
  int up = 0;
  int escape = 0;
  int space = 0;
};

// Created at start-up, freed at shutdown.
extern PointerState* pointerState;
extern KeyState* keyState;
void CreateInputRecords();
void FreeInputRecords();

// Advances the records from one frame's raw state (buttons bit 0 left, bit 1 right; the key table
// by scan code).
void AdvanceInputRecords(PointerState& pointer, KeyState& keys, int x, int y, int buttons, const char keyTable[256]);
// Refreshes the global records from the platform; once per frame, after ProcessMessages.
void UpdateInput();
